#pragma once

#include <cstdint>
#include <string_view>

#include "preview/IntersectionPreview.h"
#include "preview/PreviewHead.h"
#include "preview/PreviewHeadAssignment.h"

// The simulated intersection as the controller reaches it through the head tables: the number of
// phases in use decides which load switch drives each head. Painting lamps and showing or hiding
// a head's sections belong to the intersection's window, which keeps them in its own controls;
// without that window those calls change nothing. The tables belong to the caller and outlive
// this object.

namespace corvane {

class PreviewHeadTables final : public IntersectionPreview {
public:
    explicit PreviewHeadTables(PreviewTables& tables) : tables_(tables) {}

    void ShowLampState(std::int32_t, std::string_view) override {}
    void ConfigurePreviewPhases(std::int32_t phasesInUse) override { AssignPreviewHeads(tables_, phasesInUse); }
    void ShowPreviewHead(std::int32_t) override {}
    void HidePreviewHead(std::int32_t) override {}

private:
    PreviewTables& tables_;
};

}  // namespace corvane
