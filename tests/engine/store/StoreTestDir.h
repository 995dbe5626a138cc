/*
 * Gives store tests a private temporary folder and an emptied log capture, and removes both after
 * each test.
 */
#pragma once
// A fresh, empty data folder per test, with log capture on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sniper-store-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        engine::Log::ClearCaptured();
        std::error_code ec;
        // The error code overload reports a failed cleanup without throwing.
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path dir_;
};
