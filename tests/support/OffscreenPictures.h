// Draws the screen offscreen with the software renderer for tests that look at pictures: the frames a
// test compares, kept as PNGs in a temporary folder or in the one an environment variable names.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/runtime/Screen.h"
#include "support/TempFolder.h"

namespace testsupport {

class OffscreenPictures {
public:
    // Makes the surface; false, with the reason, when there is none. With the variable `keepIn` set to
    // a folder the pictures stay there to be looked at.
    bool Start(const char* keepIn, std::string& why) {
        soft_ = engine::SoftRenderer::Create({engine::Screen::width(), engine::Screen::height()}, why);
        if (!soft_) return false;
        frame_ = std::make_unique<engine::FrameRenderer>(*soft_);
        const char* keep = std::getenv(keepIn);
        folder_ = keep && *keep ? keep : temp_.str();
        return true;
    }

    // The frame as it stands, drawn and kept as `name`.png; answers the PNG's bytes.
    std::string Take(const std::string& name) {
        frame_->DrawFrame();
        const std::string file = folder_ + "/" + name + ".png";
        std::string why;
        EXPECT_TRUE(soft_->SavePng(file, why)) << why;
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A look at the screen for the developer: with the variable `folderVariable` set to a folder, the
    // frame as it stands is drawn and written there as `name`.png; otherwise nothing happens.
    static void KeepIfAsked(const char* folderVariable, const std::string& name) {
        const char* dir = std::getenv(folderVariable);
        if (dir == nullptr || *dir == 0) return;
        std::string why;
        auto soft = engine::SoftRenderer::Create({engine::Screen::width(), engine::Screen::height()}, why);
        ASSERT_TRUE(soft) << why;
        engine::FrameRenderer frame(*soft);
        frame.DrawFrame();
        EXPECT_TRUE(soft->SavePng(std::string(dir) + "/" + name + ".png", why)) << why;
    }

private:
    TempFolder temp_;
    std::string folder_;
    std::unique_ptr<engine::SoftRenderer> soft_;
    std::unique_ptr<engine::FrameRenderer> frame_;
};

}  // namespace testsupport
