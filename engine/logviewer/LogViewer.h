// The in-game log viewer: keeps the last log lines in a fixed ring and, while shown, draws them over
// everything (newest at the bottom, warnings and errors coloured) and takes every touch; its close
// control hides it. Put it on a root object: its overlay is a canvas of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/serial/Fields.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;
class Text;

class LogViewer : public Component {
public:
    struct Line {
        std::string text;
        LogType type = LogType::Log;
    };

    using VisibilityListener = std::function<void(bool visible)>;

    // Longest message kept, in bytes (cut at a character boundary): the ring's memory stays bounded.
    static constexpr size_t kMaxLineBytes = 1024;
    static constexpr int32_t kMaxCapacity = 5000;
    // Rows drawn; older lines stay in the ring but off the screen.
    static constexpr int32_t kMaxRows = 40;

    // Told on every change of any viewer's visibility. Listeners added during a notification first
    // hear the next one; a listener removed during a notification is not called again.
    static int AddVisibilityListener(VisibilityListener listener);
    static void RemoveVisibilityListener(int id);

    // Show does nothing while the component is disabled or its object inactive.
    void Show();
    void Hide();
    bool visible() const { return visible_; }

    // Lines in the ring, oldest first (index 0) to newest; capacity() at most.
    size_t lineCount() const { return count_; }
    const Line& line(size_t index) const;
    size_t capacity() const { return ring_.size(); }
    // Clamped to 1..kMaxCapacity; the newest lines that fit are kept.
    void SetCapacity(int32_t lines);
    void Clear();

    // The overlay's objects, built at the first Show (null before).
    SceneObject* overlay() const;
    RectTransform* closeControl() const;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() { return std::tuple{Field("capacity", &LogViewer::capacity_)}; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Append(std::string_view message, LogType type);
    size_t Slot(size_t index) const;  // ring position of the index-th oldest line
    void BuildOverlay();
    Text* MakeRow(SceneObject& parent, int index);
    void MakeCloseControl(SceneObject& parent);
    void RefreshRows();
    void SetShown(bool shown);
    void SwallowTouches(bool on) const;
    bool CloseTapped() const;

    int32_t capacity_ = 200;
    std::vector<Line> ring_;
    size_t head_ = 0;  // where the next line goes
    size_t count_ = 0;
    int logListenerId_ = 0;
    bool visible_ = false;
    bool rowsDirty_ = true;

    Ref<Canvas> overlayCanvas_;
    Ref<RectTransform> close_;
    std::vector<Ref<Text>> rows_;
};

}  // namespace engine
