// The log viewer's ring of lines, its overlay (backdrop, rows, close control) and its visibility
// notifications.
#include "engine/logviewer/LogViewer.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Keeps recent log lines in a ring and draws them as text rows on an overlay canvas. A log
// listener registered in Awake appends each message and marks the rows dirty; while the viewer is
// shown, LateUpdate refreshes them. Show builds the overlay on first use, and Show, Hide,
// OnDisable and a tap on the close control all end in SetShown, which keeps the canvas, the event
// system's touch blocking and the visibility listeners in step. Those listeners live in one list
// shared by all viewers.
constexpr int32_t kOverlaySortingOrder = 30000;  // above every interface canvas of the game
constexpr float kMargin = 16.0f;
constexpr float kTopBar = 100.0f;  // room for the close control
constexpr float kRowHeight = 30.0f;
constexpr int kFontSize = 20;
constexpr Color kBackdrop{0.04f, 0.04f, 0.06f, 0.86f};
constexpr Color kInfoColour{0.86f, 0.86f, 0.86f, 1.0f};
constexpr Color kWarningColour{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kErrorColour{1.0f, 0.38f, 0.38f, 1.0f};
constexpr Color kCloseColour{0.32f, 0.32f, 0.38f, 1.0f};

struct VisibilityEntry {
    int id = 0;
    LogViewer::VisibilityListener fn;
};

// Notifications walk the entries present when they began; removal during a walk clears the entry
// and the sweep runs once the outermost walk is over.
struct VisibilityListeners {
    std::vector<VisibilityEntry> entries;
    int nextId = 1;
    // A depth rather than a flag: a listener may show or hide another viewer and start a nested
    // walk, and a sweep at its end would shift entries under the outer one.
    int walking = 0;
    bool sweepDue = false;
};

VisibilityListeners& Listeners() {
    static VisibilityListeners listeners;
    return listeners;
}

void NotifyVisibility(bool visible) {
    VisibilityListeners& all = Listeners();
    ++all.walking;
    const size_t count = all.entries.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: the listener may add entries and so move the vector's storage.
        const LogViewer::VisibilityListener fn = all.entries[i].fn;
        // Empty if the entry was removed earlier in a walk.
        if (fn) fn(visible);
    }
    if (--all.walking == 0 && all.sweepDue) {
        std::erase_if(all.entries, [](const VisibilityEntry& e) { return !e.fn; });
        all.sweepDue = false;
    }
}

// The length of the longest prefix of `text` that fits in `limit` bytes without splitting a character.
size_t Utf8Prefix(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    // text[cut] is the first byte left out; while it is a continuation byte (10xxxxxx), cutting
    // there would split a character. With a limit of 1024 and a three-byte character starting at
    // 1023, byte 1024 is a continuation, so the cut moves back to 1023.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

// Errors, asserts and exceptions share the error colour.
Color ColourOf(LogType type) {
    switch (type) {
        case LogType::Log: return kInfoColour;
        case LogType::Warning: return kWarningColour;
        default: return kErrorColour;
    }
}

// Anchors the rectangle to its parent's corners, so it follows the parent's size and the offsets
// act as insets: offsetMin moves the lower left corner, and a negative offsetMax pulls in the
// upper right.
void Stretch(RectTransform& rect, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

}  // namespace

int LogViewer::AddVisibilityListener(VisibilityListener listener) {
    VisibilityListeners& all = Listeners();
    all.entries.push_back({all.nextId, std::move(listener)});
    return all.nextId++;
}

void LogViewer::RemoveVisibilityListener(int id) {
    VisibilityListeners& all = Listeners();
    for (VisibilityEntry& e : all.entries) {
        if (e.id != id) continue;
        // Erasing during a walk would shift later entries under its index and leave its count too
        // high. Since the walk calls a copy, a listener can also remove itself while it runs.
        if (all.walking > 0) {
            e.fn = nullptr;
            all.sweepDue = true;
        } else {
            std::erase_if(all.entries, [id](const VisibilityEntry& x) { return x.id == id; });
        }
        return;
    }
}

void LogViewer::Awake() {
    // The ring must have its size before the listener exists: Append indexes it and takes a
    // remainder by its size, and it is empty in a new component.
    SetCapacity(capacity_);
    // Removed in OnDestroy, so the captured pointer never outlives the component.
    logListenerId_ = Log::AddListener(
        [this](const std::string& message, const std::string&, LogType type) { Append(message, type); });
}

void LogViewer::OnDestroy() {
    if (logListenerId_ != 0) Log::RemoveListener(logListenerId_);
    logListenerId_ = 0;
}

// Goes through SetShown so that touch blocking ends and listeners are told, rather than leaving
// both as if the viewer were still up.
void LogViewer::OnDisable() { SetShown(false); }

void LogViewer::Append(std::string_view message, LogType type) {
    Line& slot = ring_[head_];
    slot.text.assign(message.data(), Utf8Prefix(message, kMaxLineBytes));
    slot.type = type;
    // Once the ring is full, the next slot is the oldest line's. With capacity 3, the fourth line
    // overwrites slot 0, head_ becomes 1 and count_ stays 3.
    head_ = (head_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
    rowsDirty_ = true;
}

const LogViewer::Line& LogViewer::line(size_t index) const {
    ENGINE_ASSERT(index < count_, "LogViewer::line: index beyond lineCount()");
    return ring_[Slot(index)];
}

size_t LogViewer::Slot(size_t index) const {
    // The size is added before count_ is subtracted so that the unsigned value does not wrap below
    // zero. With size 5, head_ 1 and count_ 3, the oldest line is at (1 + 5 - 3) % 5 = 3, and
    // indices 0, 1 and 2 map to slots 3, 4 and 0.
    const size_t oldest = (head_ + ring_.size() - count_) % ring_.size();
    return (oldest + index) % ring_.size();
}

void LogViewer::SetCapacity(int32_t lines) {
    capacity_ = std::clamp(lines, int32_t{1}, kMaxCapacity);
    const size_t size = static_cast<size_t>(capacity_);
    const size_t keep = std::min(count_, size);
    std::vector<Line> ring(size);
    // Packs the newest lines at the front, oldest first. Slot reads head_, count_ and the old
    // ring, so these may change only after the loop. Going from 5 lines to room for 3 takes
    // indices 2, 3 and 4. In Awake count_ is 0 and the loop does not touch the empty ring.
    for (size_t i = 0; i < keep; ++i) ring[i] = std::move(ring_[Slot(count_ - keep + i)]);
    ring_ = std::move(ring);
    count_ = keep;
    // If the kept lines fill the new ring this wraps to 0, the oldest line's slot.
    head_ = keep % size;
    rowsDirty_ = true;
}

// The texts stay in their slots, but with a count of 0 they cannot be reached, and Append
// overwrites them.
void LogViewer::Clear() {
    head_ = 0;
    count_ = 0;
    rowsDirty_ = true;
}

void LogViewer::Show() {
    if (!isActiveAndEnabled()) return;
    if (!overlayCanvas_) BuildOverlay();
    SetShown(true);
}

void LogViewer::Hide() { SetShown(false); }

// The overlay stays active and is shown by enabling its canvas: that is also safe inside OnDisable,
// while the object's activation is being walked.
void LogViewer::SetShown(bool shown) {
    // Makes repeated calls harmless: OnDisable after Hide sends no second notification.
    if (visible_ == shown) return;
    // Changed before the listeners run, so one that asks for visible() or calls Hide from its
    // callback acts on the new state.
    visible_ = shown;
    // Rows are filled before the canvas is enabled, so it does not appear with outdated text.
    if (shown) RefreshRows();
    if (Canvas* canvas = overlayCanvas_.Get()) canvas->SetEnabled(shown);
    SwallowTouches(shown);
    NotifyVisibility(shown);
}

void LogViewer::SwallowTouches(bool on) const {
    // Does nothing when there is no current event system; Update repeats the call, so one that
    // appears while the viewer is shown is still told.
    if (EventSystem* events = EventSystem::current()) events->SetLogViewerVisible(on);
}

void LogViewer::Update() {
    if (!visible_) return;
    SwallowTouches(true);  // the current event system may have changed since Show
    if (CloseTapped()) Hide();
}

void LogViewer::LateUpdate() {
    // However many messages arrive in a frame, the rows are refreshed here once. While the viewer
    // is hidden the flag just stays set.
    if (visible_ && rowsDirty_) RefreshRows();
}

bool LogViewer::CloseTapped() const {
    const RectTransform* close = close_.Get();
    // Only the release counts: a press that began elsewhere and ends over the control closes the
    // viewer too.
    if (!close || !PointerInput::primaryReleasedThisFrame()) return false;
    Canvas::UpdateCanvases();
    return RectTransformUtility::RectangleContainsScreenPoint(*close, PointerInput::primaryPosition(), nullptr);
}

// Row 0 is the bottom row and shows the newest line.
void LogViewer::RefreshRows() {
    // Cleared before the rows are filled, so a message logged during the refresh marks them dirty
    // again for the next one.
    rowsDirty_ = false;
    for (size_t r = 0; r < rows_.size(); ++r) {
        Text* row = rows_[r].Get();
        if (!row) continue;
        // Rows beyond the held lines are blanked, since they may still show text from before a
        // Clear or a smaller capacity.
        if (r >= count_) {
            row->SetText(std::string());
            continue;
        }
        // With 5 lines held, row 0 shows index 4 and row 4 shows index 0.
        const Line& l = line(count_ - 1 - r);
        if (row->text() != l.text) row->SetText(l.text);
        row->SetColor(ColourOf(l.type));
    }
}

SceneObject* LogViewer::overlay() const {
    const Canvas* canvas = overlayCanvas_.Get();
    return canvas ? canvas->sceneObject() : nullptr;
}

RectTransform* LogViewer::closeControl() const { return close_.Get(); }

void LogViewer::BuildOverlay() {
    SceneObject* root = SceneObject::Create("LogViewerOverlay", sceneObject(), true);
    Stretch(*root->rectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    root->AddComponent<CanvasScaler>();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kOverlaySortingOrder);
    // Starts disabled; SetShown, which Show calls next, fills the rows and then enables it.
    canvas->SetEnabled(false);
    // Show tests this reference to tell whether the overlay still has to be built.
    overlayCanvas_ = canvas;

    SceneObject* backdrop = SceneObject::Create("Backdrop", root, true);
    Stretch(*backdrop->rectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    backdrop->AddComponent<Image>()->SetColor(kBackdrop);

    SceneObject* lines = SceneObject::Create("Lines", root, true);
    // Insets the rows by the margin at the left, right and bottom, and by the whole top bar above.
    Stretch(*lines->rectTransform(), {kMargin, kMargin}, {-kMargin, -kTopBar});
    rows_.clear();
    for (int i = 0; i < kMaxRows; ++i) rows_.emplace_back(MakeRow(*lines, i));
    MakeCloseControl(*root);
}

Text* LogViewer::MakeRow(SceneObject& parent, int index) {
    SceneObject* obj = SceneObject::Create("Row" + std::to_string(index), &parent, true);
    RectTransform& rect = *obj->rectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    // Rows stack upward from the bottom edge: row 1 starts at 30, and the last, row 39, covers
    // 1170 to 1200.
    rect.SetAnchoredPosition({0.0f, static_cast<float>(index) * kRowHeight});
    rect.SetSizeDelta({0.0f, kRowHeight});
    Text* text = obj->AddComponent<Text>();
    text->SetFontSize(kFontSize);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetSupportRichText(false);  // log text is shown as written
    text->SetRaycastTarget(false);
    return text;
}

void LogViewer::MakeCloseControl(SceneObject& parent) {
    SceneObject* obj = SceneObject::Create("Close", &parent, true);
    RectTransform& rect = *obj->rectTransform();
    rect.SetAnchorMin({1.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetAnchoredPosition({-kMargin, -kMargin});
    // The height is 100 - 2 * 16 = 68, which leaves one margin above the control and one below it
    // inside the top bar.
    rect.SetSizeDelta({140.0f, kTopBar - 2.0f * kMargin});
    obj->AddComponent<Image>()->SetColor(kCloseColour);
    close_ = &rect;

    SceneObject* label = SceneObject::Create("Label", obj, true);
    Stretch(*label->rectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    Text* text = label->AddComponent<Text>();
    text->SetText("Close");
    text->SetFontSize(28);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
}

}  // namespace engine
