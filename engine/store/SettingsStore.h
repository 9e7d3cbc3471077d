// The settings store: key -> text, kept in `settings.json` in a folder (one JSON object, keys in
// insertion order). Changes live in memory until Save(), which replaces the file atomically.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Main-thread only. Numbers are stored as text ("42", "0.1"), so every entry reads back as a string too.
// A damaged file (bad content) never stops the game: it is set aside as `settings.json.corrupt-<unix
// time>` with a warning and the store starts empty (or keeps the good string entries when only some
// values are bad). A file that is there but cannot be read (no permission, a folder, a FIFO) is not
// damaged: it is left as it is, the store starts empty and never saves over it (SaveHealth::Blocked).
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    // A longer file is taken as damaged, unread: the game's saves are far smaller.
    static constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // Whether what Save() writes reaches storage.
    enum class SaveHealth {
        Ok,       // nothing has failed: the last save (if any) was written
        Failing,  // the last save could not be written; the stored file is untouched; each Save retries
        Blocked,  // the stored file could not be read, or a damaged one could not be kept aside: it is
                  // never saved over by this store, and Save writes nothing
    };
    // Called after any store's health or problem changed, with that store.
    using HealthListener = std::function<void(const SettingsStore&)>;

    // Loads `folder`/settings.json now; a missing file is an empty store. The folder must be named.
    explicit SettingsStore(std::string folder);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The game's store, created and loaded on first use. It follows Application::persistentDataPath()
    // (reloading if that folder changes) unless bound to a folder with BindInstance.
    static SettingsStore& Instance();
    // Binds Instance() to `folder` (tests); the current instance is dropped with its unsaved changes.
    static void BindInstance(const std::string& folder);
    // Back to following the persistent data folder; drops the current instance likewise.
    static void UnbindInstance();

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    // The default is returned when the key is missing or its text is not a whole number / number.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Written as the shortest text that reads back to the same float.
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t size() const { return entries_.size(); }

    // Writes the whole store atomically; false (with a logged warning) when the file could not be
    // replaced, in which case the previous file is untouched. Invalid UTF-8 is written as U+FFFD.
    // While Blocked it writes nothing and answers false. A save of exactly what this store last wrote
    // (and the file still has) writes nothing: the auto-save and the quit save of one state sync once.
    bool Save();

    SaveHealth saveHealth() const { return health_; }
    // One line saying why saves do not reach storage; empty while Ok.
    const std::string& saveProblem() const { return problem_; }
    // One listener for every store (the game's notice that progress is not being saved); empty: none.
    static void SetHealthListener(HealthListener listener);

    const std::string& folder() const { return folder_; }
    const std::string& filePath() const { return path_; }

private:
    void Load();
    void LoadFrom(const std::string& text);
    void KeepStringEntries(const nlohmann::ordered_json& object);
    void SetAside(std::string_view reason, bool keepOriginal);
    void Block(const std::string& problem);
    void SetHealth(SaveHealth health, std::string problem);
    const std::string* Find(std::string_view key) const;

    std::string folder_;
    std::string path_;
    nlohmann::ordered_json entries_ = nlohmann::ordered_json::object();
    SaveHealth health_ = SaveHealth::Ok;
    std::string problem_;
    std::string lastWritten_;  // the text of this store's last successful write
};

}  // namespace engine
