#pragma once

#include <gtest/gtest.h>

#include <string>

#include "controls/Form.h"

// A window model's control clicked as an operator would: only when it can be operated.

namespace corvane::testing {

// Clicks control `name` ("optLeft(3)") of `form`; false, with nothing done, when the operator
// cannot reach it now. A control the window does not have fails the test.
inline bool ClickControl(Form& form, const std::string& name) {
    Control* control = form.Find(name);
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << name;
        return false;
    }
    if (!control->CanOperate()) {
        return false;
    }
    control->Click();
    return true;
}

}  // namespace corvane::testing
