// Settings store: loading with damage control, typed accessors over text, atomic save, and the
// game-wide instance bound to the persistent data folder.
#include "engine/store/SettingsStore.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"
#include "engine/store/Files.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
struct InstanceState {
    std::unique_ptr<SettingsStore> store;
    std::string boundFolder;
    bool bound = false;
};

InstanceState& Shared() {
    static InstanceState state;
    return state;
}

SettingsStore::HealthListener& Listener() {
    static SettingsStore::HealthListener listener;
    return listener;
}

// The device clock's seconds (the engine's clock, so a run with a simulated clock names the same file).
long long NowSeconds() {
    if (Engine::HasInstance()) return static_cast<long long>(Engine::Instance().clock().UnixMillis() / 1000);
    return static_cast<long long>(std::time(nullptr));
}

// settings.json.corrupt-<unix time>, with a counter when that name is taken (two bad loads a second).
std::string FreeCorruptPath(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(NowSeconds());
    std::error_code ec;
    std::string candidate = base;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)) && n < 1000; ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

SettingsStore::SettingsStore(std::string folder)
    : folder_(std::move(folder)), path_((fs::path(folder_) / kFileName).string()) {
    ENGINE_ASSERT(!folder_.empty(), "SettingsStore needs a folder; use Application::persistentDataPath()");
    Load();
}

SettingsStore& SettingsStore::Instance() {
    InstanceState& st = Shared();
    const std::string& folder = st.bound ? st.boundFolder : Application::persistentDataPath();
    ENGINE_ASSERT(!folder.empty(),
                  "SettingsStore::Instance has no data folder: create the Engine first, or BindInstance(folder)");
    if (!st.store || st.store->folder() != folder) st.store = std::make_unique<SettingsStore>(folder);
    return *st.store;
}

void SettingsStore::BindInstance(const std::string& folder) {
    InstanceState& st = Shared();
    st.store.reset();
    st.boundFolder = folder;
    st.bound = true;
}

void SettingsStore::UnbindInstance() {
    InstanceState& st = Shared();
    st.store.reset();
    st.boundFolder.clear();
    st.bound = false;
}

void SettingsStore::SetHealthListener(HealthListener listener) {
    Listener() = std::move(listener);
}

void SettingsStore::Load() {
    std::string text;
    std::string why;
    switch (files::ReadWholeFile(path_, text, &why, kMaxFileBytes)) {
        case files::ReadResult::Missing: return;
        case files::ReadResult::Failed:
            Block(path_ + " cannot be read (" + why + ")");
            return;
        case files::ReadResult::TooLarge:
            SetAside("is too large (" + why + ")", false);
            return;
        case files::ReadResult::Ok: LoadFrom(text); return;
    }
}

// Every way the text can fail to be a JSON object (syntax, numbers out of range, nesting, NUL bytes)
// ends here as damage; nothing is thrown out of the load.
void SettingsStore::LoadFrom(const std::string& text) {
    if (text.empty()) {
        SetAside("is empty", false);
        return;
    }
    Json parsed;
    std::string error;
    if (!ParseJson(text, parsed, &error)) {
        SetAside("is not valid JSON (" + error + ")", false);
        return;
    }
    if (!parsed.is_object()) {
        SetAside(std::string("holds a JSON ") + parsed.type_name() + " instead of an object", false);
        return;
    }
    KeepStringEntries(parsed);
}

void SettingsStore::KeepStringEntries(const Json& object) {
    size_t dropped = 0;
    std::string firstDropped;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            entries_[key] = value;
        } else if (dropped++ == 0) {
            firstDropped = key;
        }
    }
    if (dropped == 0) return;
    SetAside("has " + std::to_string(dropped) + " value(s) that are not text (first: \"" + firstDropped +
                 "\"); they are dropped, the text entries kept",
             true);
}

// One warning per damaged load. A wholly bad file is moved away (the store starts empty); a partly bad
// one is copied, since settings.json itself stays in use until the next save.
void SettingsStore::SetAside(std::string_view reason, bool keepOriginal) {
    const std::string target = FreeCorruptPath(path_);
    std::error_code ec;
    if (keepOriginal) {
        fs::copy_file(path_, target, ec);
    } else {
        fs::rename(path_, target, ec);
    }
    if (ec) {
        // Saving now would overwrite the only copy of what the file still holds.
        Block(path_ + " " + std::string(reason) + " and could not be kept aside (" + ec.message() + ")");
        return;
    }
    Log::Warning("settings: " + path_ + " " + std::string(reason) + "; kept the file as " +
                 fs::path(target).filename().string() +
                 (keepOriginal ? "" : "; starting with empty settings"));
}

// One warning: the file stays exactly as it is and this store never replaces it.
void SettingsStore::Block(const std::string& problem) {
    Log::Warning("settings: " + problem + "; the file is left as it is and nothing is saved over it");
    SetHealth(SaveHealth::Blocked, problem + "; it is left as it is and not saved over");
}

void SettingsStore::SetHealth(SaveHealth health, std::string problem) {
    const bool changed = health != health_ || problem != problem_;
    health_ = health;
    problem_ = std::move(problem);
    if (changed && Listener()) Listener()(*this);
}

const std::string* SettingsStore::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->get_ref<const std::string&>();
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = Find(key);
    return text ? *text : std::string(defaultValue);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    entries_[std::string(key)] = value;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const std::string* text = Find(key);
    int value = 0;
    return text && ParseWhole(*text, value) ? value : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* text = Find(key);
    float value = 0.0f;
    return text && ParseWhole(*text, value) ? value : defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    char buffer[64];  // far more than the longest float text
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    SetString(key, std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

void SettingsStore::DeleteAll() { entries_ = Json::object(); }

namespace {

bool FileHoldsSize(const std::string& path, size_t size) {
    std::error_code ec;
    const auto onDisk = std::filesystem::file_size(path, ec);
    return !ec && onDisk == size;
}

}  // namespace

bool SettingsStore::Save() {
    if (health_ == SaveHealth::Blocked) return false;
    std::string text;
    try {
        text = entries_.dump(2, ' ', false, Json::error_handler_t::replace);
    } catch (const Json::exception& e) {
        Log::Warning(std::string("settings: cannot encode the settings: ") + e.what());
        SetHealth(SaveHealth::Failing, std::string("cannot encode the settings: ") + e.what());
        return false;
    }
    text += '\n';
    if (text == lastWritten_ && FileHoldsSize(path_, text.size())) return true;  // the same state is on disk
    std::string why;
    if (!files::WriteFileAtomic(path_, text, &why)) {
        SetHealth(SaveHealth::Failing, why);
        return false;
    }
    SetHealth(SaveHealth::Ok, {});
    lastWritten_ = std::move(text);
    return true;
}

}  // namespace engine
