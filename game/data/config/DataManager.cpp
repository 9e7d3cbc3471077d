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
    const std::string path = DataFolder + "/" + name;
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return {};
    std::string text = asset->text();
    // The rows are kept once parsed; the text is not needed again.
    engine::Resources::Unload(path);
    return text;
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
        engine::Log::Error(std::string(source) + ": expected a JSON array of rows, got " + out.type_name() +
                           "; the table stays empty");
        return false;
    }
    return true;
}

bool DataManager::IsRecord(const engine::Json& element, std::string_view source, size_t index) {
    if (element.is_object()) return true;
    engine::Log::Warning(std::string(source) + "[" + std::to_string(index) + "]: expected an object, got " +
                         element.type_name() + "; the row is skipped");
    return false;
}

void DataManager::ReportIssues(const engine::ReadContext& ctx, std::string_view source, size_t index) {
    for (const std::string& issue : ctx.issues()) {
        engine::Log::Warning(std::string(source) + "[" + std::to_string(index) + "]." + issue);
    }
}
