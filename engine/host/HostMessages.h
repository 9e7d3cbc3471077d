// Messages from the host to a scene object named by the host: a method name and one text, offered to
// every component of the object through Component::ReceiveMessage. SendMessage may be called from any
// thread; queued messages are delivered on the main thread, in the order sent, at the input phase of
// the frame after they were sent. A message whose object is missing, or that no component knows, is
// dropped with a warning.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class HostMessages {
public:
    static void SendMessage(std::string objectName, std::string method, std::string text);

    // Hooks the delivery into the running engine's input phase (once per engine; main thread). Messages
    // sent before that wait for it; those still queued when the engine goes away are dropped.
    static void EnsureDelivery();

    // Delivers at once to every component of `target`, in component order; false, with a warning, when
    // no component knows `method`.
    static bool DeliverNow(SceneObject& target, std::string_view method, const std::string& text);

    // The first active scene object named `name`, depth first in child order, the active scene before
    // the persistent one; null when there is none.
    static SceneObject* FindActiveObject(std::string_view name);

    static size_t PendingCount();

private:
    static void DeliverQueued();
};

}  // namespace engine
