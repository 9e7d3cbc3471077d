// A scriptable host application for tests: attached as the engine's host bridge, it records every
// request and configuration query, and answers whatever a test tells it to, with any status or any
// text, as host messages (delivered at the next frame, like a real host's).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/Activity.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostMessages.h"

namespace testsupport {

class ScriptedHost : public engine::Activity {
public:
    // A host attached as the current activity.
    static std::shared_ptr<ScriptedHost> Attach() {
        auto host = std::make_shared<ScriptedHost>();
        engine::HostBridge::Attach(host);
        return host;
    }

    void Call(std::string_view method, const std::string& argument) override {
        if (method != "request") {
            otherCalls.emplace_back(method);
            return;
        }
        requests.push_back(argument);
        auto json = nlohmann::json::parse(argument, nullptr, false);
        if (json.is_object() && json.value("type", -1) == 0) {
            listenerName = json.value("listenerGOName", std::string());
            if (answerInit) Answer("OnInitSuccess", "");
        }
    }

    std::string CallString(std::string_view method, int32_t argument) override {
        if (method != "getConfig") return {};
        configQueries.push_back(argument);
        auto it = configAnswers.find(argument);
        return it == configAnswers.end() ? std::string() : it->second;
    }

    // Queues `method` with `text` to the registered listener (or to `objectName`).
    void Answer(std::string method, std::string text) {
        AnswerTo(listenerName, std::move(method), std::move(text));
    }
    void AnswerTo(std::string objectName, std::string method, std::string text) {
        engine::HostMessages::SendMessage(std::move(objectName), std::move(method), std::move(text));
    }
    void AnswerStatus(const std::string& method, int status) {
        Answer(method, "{\"status\":" + std::to_string(status) + ",\"err\":\"\"}");
    }

    // The requests whose "type" is `type`, in order.
    std::vector<std::string> RequestsOfType(int type) const {
        std::vector<std::string> out;
        for (const auto& r : requests) {
            auto json = nlohmann::json::parse(r, nullptr, false);
            if (json.is_object() && json.value("type", -1) == type) out.push_back(r);
        }
        return out;
    }

    bool answerInit = true;  // answer a listener registration with "OnInitSuccess"
    std::string listenerName;
    std::vector<std::string> requests;
    std::vector<std::string> otherCalls;
    std::vector<int32_t> configQueries;
    std::map<int32_t, std::string> configAnswers;
};

}  // namespace testsupport
