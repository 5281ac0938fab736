// The test driver itself: a test that clicks a control that does not exist, or leaves something
// behind, must fail rather than pass quietly.
#include "GuiFixture.h"

#include <gtest/gtest-spi.h>

#include <optional>

namespace karvelo::testing {
namespace {

// The failures `act` reports, by their messages; they do not reach the running test.
std::vector<std::string> FailuresOf(const std::function<void()>& act) {
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        act();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) {
        messages.emplace_back(results.GetTestPartResult(i).message());
    }
    return messages;
}

bool Mentions(const std::vector<std::string>& messages, std::string_view what) {
    for (const std::string& message : messages) {
        if (message.find(what) != std::string::npos) {
            return true;
        }
    }
    return false;
}

using UiDriverTest = GuiTest;

TEST_F(UiDriverTest, AControlThatDoesNotExistFailsTheTest) {
    constexpr int kNoSuchControl = 4242;
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"Click", [&] { ui.Click(kNoSuchControl); }},
        {"TypeKeys", [&] { ui.TypeKeys(kNoSuchControl, L"1"); }},
        {"PressKey", [&] { ui.PressKey(kNoSuchControl, Key::Enter); }},
        {"Paste", [&] { ui.Paste(kNoSuchControl, L"1"); }},
        {"Text", [&] { ui.Text(kNoSuchControl); }},
        {"IsEnabled", [&] { ui.IsEnabled(kNoSuchControl); }},
        {"IsChecked", [&] { ui.IsChecked(kNoSuchControl); }},
        {"HasFocus", [&] { ui.HasFocus(kNoSuchControl); }},
        {"Accessible", [&] { ui.Accessible(kNoSuchControl); }},
        {"ChooseMenuCommand", [&] { ui.ChooseMenuCommand(kNoSuchControl); }},
    };
    RunMain([&](CKarveloDlg&) {
        for (const auto& [name, use] : uses) {
            const std::vector<std::string> failures = FailuresOf(use);
            EXPECT_EQ(failures.size(), 1u) << name;
            EXPECT_TRUE(Mentions(failures, "4242")) << name;
        }
        EXPECT_TRUE(ui.IsDialogOpen(IDD_MAIN_DIALOG));
    });
}

TEST_F(UiDriverTest, WhatATestLeavesBehindFailsItOnce) {
    RunMain([&](CKarveloDlg&) {
        ui.Click(IDC_BTN_ANSWER);              // a warning the test never takes
        ui.OnNextDialog([] {});                // no dialog opens to run it
        ui.AnswerNextFileDialog(std::nullopt); // nor a file dialog
        const std::vector<std::string> failures = FailuresOf([&] { ui.CheckNothingLeft(); });
        EXPECT_EQ(failures.size(), 4u);
        EXPECT_TRUE(Mentions(failures, "Sudoku")); // the main dialog, still open here
        EXPECT_TRUE(Mentions(failures, "当前没有题目"));
        EXPECT_TRUE(Mentions(failures, "dialog body"));
        EXPECT_TRUE(Mentions(failures, "file-dialog answer"));
        // Reported once: only the dialog that is still open is left.
        EXPECT_EQ(FailuresOf([&] { ui.CheckNothingLeft(); }).size(), 1u);
    });
}

TEST_F(UiDriverTest, ADialogNothingWasArrangedForFailsTheTestAndIsCancelled) {
    RunMain([&](CKarveloDlg&) {
        const std::vector<std::string> failures = FailuresOf([&] { ui.Click(IDC_BTN_ABOUT); });
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_TRUE(Mentions(failures, "关于 Karvelo"));
        EXPECT_FALSE(ui.IsDialogOpen(IDD_ABOUTBOX));
        EXPECT_TRUE(ui.IsDialogOpen(IDD_MAIN_DIALOG));
    });
}

} // namespace
} // namespace karvelo::testing
