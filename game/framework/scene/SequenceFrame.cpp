// Frame animation: restore, the stepping task and one frame change.
#include "framework/scene/SequenceFrame.h"

#include "framework/core/TaskManager.h"

// Waking restores the first frame and, with AutoStart, starts a task that calls Working on each
// step; Working counts steps and changes the sprite. The flag mRunUpdateTask links them: clearing
// it ends the routine at its next check, and OnDestroy also stops the task.
void SequenceFrame::OnAwake() {
    DoRestore();
}

void SequenceFrame::OnDestroy() {
    mRunUpdateTask = false;
    if (mUpdateTask) {
        mUpdateTask->Stop();
        mUpdateTask.reset();
    }
    PBehaviour::OnDestroy();
}

void SequenceFrame::DoRestore() {
    mSelfImg = GetComponent<AtlasImage>();
    mCurFrame = StartFrame;
    if (!AutoStart) return;
    mRunUpdateTask = true;
    SetImg(PrefixName + std::to_string(mCurFrame));
    // A restore during a run keeps the existing task, as a second one would double the speed.
    if (mUpdateTask && mUpdateTask->Running()) return;
    mUpdateTask = TaskManager::Instance()->CreateTask(this, UpdateProcess(this), true, false);
}

engine::Routine SequenceFrame::UpdateProcess(engine::Ref<SequenceFrame> self) {
    co_yield nullptr;
    for (;;) {
        SequenceFrame* frame = self.Get();
        if (frame == nullptr || !frame->mRunUpdateTask) co_return;
        frame->Working();
        // Working may have ended the run, so the flag and handle are checked again before waiting
        // another step.
        frame = self.Get();
        if (frame == nullptr || !frame->mRunUpdateTask) co_return;
        co_yield nullptr;
    }
}

void SequenceFrame::Working() {
    // The counter starts at -1: with ChangeFrameCnt 3 the first change comes on the fourth step,
    // later ones every third.
    ++mFrameCounter;
    if (mFrameCounter < ChangeFrameCnt) return;
    mFrameCounter -= ChangeFrameCnt;
    ++mCurFrame;
    if (mCurFrame > FrameTotalCnt) {
        if (!LoopFlag) {
            // The frame after the last has no sprite: keep the last one instead of showing a blank.
            mRunUpdateTask = false;
            mCurFrame = FrameTotalCnt;
            return;
        }
        mCurFrame = StartFrame;
    }
    SetImg(PrefixName + std::to_string(mCurFrame));
}

void SequenceFrame::SetImg(const std::string& sn) {
    AtlasImage* img = mSelfImg.Get();
    if (img == nullptr) return;
    img->spriteName(sn);
    img->SetNativeSize();
}
