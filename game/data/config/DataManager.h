// Reads a design table's text ("Cfg/<Name>" among the text assets, or a custom loader's answer) and
// turns its JSON array into records. Keys map to fields by exact name; absent keys keep the defaults.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Json.h"
#include "engine/serial/Serial.h"
#include "engine/serial/TableParser.h"

class DataManager {
public:
    using Loader = std::function<std::string(const std::string& tableName)>;

    static inline const std::string DataFolder = "Cfg";
    // When set, supplies a table's text instead of the assets folder (tests, tools).
    static inline Loader CustomLoader;

    // The table's text; empty when there is no such resource.
    static std::string LoadCfgJson(const std::string& name);

    // One record per element of the JSON array, in file order; no rows for an empty text. A text that is
    // not a JSON array is one error naming `source` and gives no rows; an element that is not an object
    // is skipped, and a value of the wrong type keeps its field's default, each with a warning.
    // `whole` (when given) tells whether the text was read without any of these faults.
    template <class T>
    static std::vector<T> CfgJson2Data(std::string_view json, std::string_view source = "table",
                                       bool* whole = nullptr) {
        return RowsOf<T>(json, source, whole);
    }

    // The rows of the table `name` (LoadCfgJson, then CfgJson2Data), remembering whether it loaded whole.
    template <class T>
    static std::vector<T> LoadTable(const std::string& name) {
        bool whole = false;
        // Read once into a buffer with room for the fast parser's padding, so it is parsed in place.
        const std::string text = LoadCfgJson(name);
        std::vector<T> rows = RowsOf<T>(text, DataFolder + "/" + name, &whole);
        NoteTableLoad(name, whole);
        return rows;
    }

    // True when the table `name` was last loaded whole: its text found, a JSON array, every row an object
    // read without a fault. Only such a table can tell that something it lacks no longer exists; one
    // that is missing, unreadable or damaged (or not loaded yet) answers false.
    static bool IsTableWhole(std::string_view name);

private:
    // Records of the simple kinds (numbers, text, lists of them) take the fast parse; others, and text
    // the fast parse refuses, the JSON DOM, which names what is wrong with it.
    template <class T, class Text>
    static std::vector<T> RowsOf(const Text& json, std::string_view source, bool* whole) {
        if (whole) *whole = false;
        if constexpr (engine::kTableReadable<T>) {
            engine::TableValue root;
            if (Parser().Parse(json, root)) return FastRows<T>(root, source, whole);
        }
        return DomRows<T>(json, source, whole);
    }

    template <class T>
    static std::vector<T> FastRows(engine::TableValue root, std::string_view source, bool* whole) {
        std::vector<T> rows;
        if (!root.is_array()) {
            LogNotArray(source, engine::table_detail::TypeName(root));
            return rows;
        }
        const simdjson::dom::array array = root.get_array().value_unsafe();
        rows.reserve(array.size());
        // One context for the whole table, so its path buffer is reused; each row reports its own issues.
        engine::ReadContext ctx;
        bool clean = true;
        size_t index = 0;
        for (engine::TableValue element : array) {
            const size_t at = index++;
            if (!element.is_object()) {
                WarnNotRecord(source, at, engine::table_detail::TypeName(element));
                clean = false;
                continue;
            }
            const size_t before = ctx.issues().size();
            engine::ReadTableValue(element, rows.emplace_back(), ctx);
            ReportIssues(ctx, source, at, before);
            clean = clean && ctx.issues().size() == before;
        }
        if (whole) *whole = clean;
        return rows;
    }

    template <class T>
    static std::vector<T> DomRows(std::string_view json, std::string_view source, bool* whole) {
        std::vector<T> rows;
        engine::Json array;
        if (!ParseTable(json, source, array)) return rows;
        bool clean = true;
        rows.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) {
            if (!IsRecord(array[i], source, i)) {
                clean = false;
                continue;
            }
            engine::ReadContext ctx;
            engine::Read(array[i], rows.emplace_back(), ctx);
            ReportIssues(ctx, source, i, 0);
            clean = clean && ctx.ok();
        }
        if (whole) *whole = clean;
        return rows;
    }

    static engine::TableParser& Parser();
    static void NoteTableLoad(const std::string& name, bool whole);
    static bool ParseTable(std::string_view json, std::string_view source, engine::Json& out);
    static bool IsRecord(const engine::Json& element, std::string_view source, size_t index);
    static void LogNotArray(std::string_view source, const char* typeName);
    static void WarnNotRecord(std::string_view source, size_t index, const char* typeName);
    // The issues of row `index` from position `first` of the context's list.
    static void ReportIssues(const engine::ReadContext& ctx, std::string_view source, size_t index,
                             size_t first);
};
