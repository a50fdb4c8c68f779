#pragma once

#include <string>

#include "controls/Control.h"
#include "controls/Form.h"
#include "controls/OptionGroup.h"

// Two option buttons in a frame of their own, so that they form a group by themselves. A
// borderless frame only bounds the group; a captioned one also says what the pair chooses.

namespace corvane {

enum class PairFrame { Borderless, Captioned };

class OptionPair {
public:
    OptionPair(Form& form, std::string frameName, PairFrame kind, std::string frameCaption,
               const OptionGroup::Named& first, const OptionGroup::Named& second)
        : frame(form, std::move(frameName), std::move(frameCaption)), options(form, {first, second}) {
        frame.SetBordered(kind == PairFrame::Captioned);
        options.SetContainer(&frame);
    }

    Frame frame;
    OptionGroup options;
};

}  // namespace corvane
