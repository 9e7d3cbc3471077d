// Table text loading and the parse of a table into rows, with its messages.
#include "data/config/DataManager.h"

#include <functional>
#include <map>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/StateReset.h"

namespace {
// A loader set by one run (a test) must not serve the next.
[[maybe_unused]] const bool kResetAdded =
    engine::StateReset::Add([] { DataManager::CustomLoader = nullptr; });
}  // namespace

namespace {
// Table name -> loaded whole, as of its last load.
std::map<std::string, bool, std::less<>>& TableLoads() {
    static std::map<std::string, bool, std::less<>> loads;
    return loads;
}
}  // namespace

std::string DataManager::LoadCfgJson(const std::string& name) {
    if (CustomLoader) return CustomLoader(name);
    // The rows are kept once parsed; the text is read without being cached.
    return engine::Resources::ReadText(DataFolder + "/" + name).value_or(std::string{});
}

engine::TableParser& DataManager::Parser() {
    // Kept from table to table: its buffers serve every load.
    static engine::TableParser parser;
    return parser;
}

void DataManager::NoteTableLoad(const std::string& name, bool whole) {
    TableLoads()[name] = whole;
}

bool DataManager::IsTableWhole(std::string_view name) {
    const auto& loads = TableLoads();
    auto it = loads.find(name);
    return it != loads.end() && it->second;
}

bool DataManager::ParseTable(std::string_view json, std::string_view source, engine::Json& out) {
    if (json.empty()) return false;
    std::string error;
    if (!engine::ParseJson(json, out, &error)) {
        engine::Log::Error(std::string(source) + ": malformed JSON, the table stays empty: " + error);
        return false;
    }
    if (!out.is_array()) {
        LogNotArray(source, out.type_name());
        return false;
    }
    return true;
}

void DataManager::LogNotArray(std::string_view source, const char* typeName) {
    engine::Log::Error(std::string(source) + ": expected a JSON array of rows, got " + typeName +
                       "; the table stays empty");
}

void DataManager::WarnNotRecord(std::string_view source, size_t index, const char* typeName) {
    engine::Log::Warning(std::string(source) + "[" + std::to_string(index) + "]: expected an object, got " +
                         typeName + "; the row is skipped");
}

bool DataManager::IsRecord(const engine::Json& element, std::string_view source, size_t index) {
    if (element.is_object()) return true;
    WarnNotRecord(source, index, element.type_name());
    return false;
}

void DataManager::ReportIssues(const engine::ReadContext& ctx, std::string_view source, size_t index,
                               size_t first) {
    const std::vector<std::string>& issues = ctx.issues();
    for (size_t i = first; i < issues.size(); ++i) {
        engine::Log::Warning(std::string(source) + "[" + std::to_string(index) + "]." + issues[i]);
    }
}
