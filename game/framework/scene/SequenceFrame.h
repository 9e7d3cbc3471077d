// A frame-by-frame sprite animation on the atlas image of its object: the sprites PrefixName + n for
// n = StartFrame .. FrameTotalCnt, one change every ChangeFrameCnt frames, once or looping.
// Deliberate: DoRestore goes back to StartFrame but keeps the frame counter, so the first change after
// a restore can come one frame sooner than after a fresh start.
// Mended: at the end of a non-looping run the last frame stays shown (the frame after it has no sprite),
// and the stepping task stops when the component is destroyed or recycled, so it never runs on a
// freed component.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/Task.h"
#include "framework/ui/AtlasImage.h"

class SequenceFrame : public PBehaviour {
public:
    std::string PrefixName;
    int32_t StartFrame = 1;
    int32_t FrameTotalCnt = 0;
    int32_t ChangeFrameCnt = 1;
    bool AutoStart = true;
    bool LoopFlag = false;

    AtlasImage* SelfImg() const { return mSelfImg.Get(); }
    // Back to StartFrame; with AutoStart it shows that frame and runs on (one stepping task at most).
    void DoRestore();

    int32_t CurFrame() const { return mCurFrame; }
    bool IsRunning() const { return mRunUpdateTask; }
    const TaskPtr& UpdateTask() const { return mUpdateTask; }

    ENGINE_FIELDS_INSIDE(SequenceFrame, PrefixName, StartFrame, FrameTotalCnt, ChangeFrameCnt, AutoStart,
                         LoopFlag)

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    // Holds the component by handle: a step after the component is gone ends the routine.
    static engine::Routine UpdateProcess(engine::Ref<SequenceFrame> self);
    void Working();
    void SetImg(const std::string& sn);

    engine::Ref<AtlasImage> mSelfImg;
    bool mRunUpdateTask = false;
    TaskPtr mUpdateTask;
    int32_t mFrameCounter = -1;
    int32_t mCurFrame = 1;
};
