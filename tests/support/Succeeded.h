#pragma once

#include "platform/Outcome.h"

#include <gtest/gtest.h>

// ASSERT_TRUE(succeeded(service.call())): a failing assertion prints the refusal's or the failure's text.
template <typename T>
::testing::AssertionResult succeeded(const Outcome<T>& outcome) {
    if (outcome.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << (outcome.refused() ? "refused: " : "failed: ") << outcome.message().toStdString();
}
