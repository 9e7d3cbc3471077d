// Reads a design table's text ("Cfg/<Name>" among the text assets, or a custom loader's answer) and
// turns its JSON array into records. Keys map to fields by exact name; absent keys keep the defaults.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Json.h"
#include "engine/serial/Serial.h"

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
        std::vector<T> rows;
        engine::Json array;
        if (whole) *whole = false;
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
            ReportIssues(ctx, source, i);
            clean = clean && ctx.ok();
        }
        if (whole) *whole = clean;
        return rows;
    }

    // The rows of the table `name` (LoadCfgJson, then CfgJson2Data), remembering whether it loaded whole.
    template <class T>
    static std::vector<T> LoadTable(const std::string& name) {
        bool whole = false;
        std::vector<T> rows = CfgJson2Data<T>(LoadCfgJson(name), DataFolder + "/" + name, &whole);
        NoteTableLoad(name, whole);
        return rows;
    }

    // True when the table `name` was last loaded whole: its text found, a JSON array, every row an object
    // read without a fault. Only such a table can tell that something it lacks no longer exists; one
    // that is missing, unreadable or damaged (or not loaded yet) answers false.
    static bool IsTableWhole(std::string_view name);

private:
    static void NoteTableLoad(const std::string& name, bool whole);
    static bool ParseTable(std::string_view json, std::string_view source, engine::Json& out);
    static bool IsRecord(const engine::Json& element, std::string_view source, size_t index);
    static void ReportIssues(const engine::ReadContext& ctx, std::string_view source, size_t index);
};
