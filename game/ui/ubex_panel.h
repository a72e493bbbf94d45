// UbexPanel and UbexUserCommPanel: an older panel interface of the in-house UI library, kept for the scenes
// that still carry it. Every operation does nothing; the message panels are UBEXUIPanel.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class UbexPanel : public engine::Component {
public:
    virtual void initMessageWithParameters(const std::string& /*headingText*/,
                                           const std::string& /*contentText*/,
                                           std::function<void()> /*tweenInComplete*/,
                                           std::function<void()> /*tweenOutComplete*/,
                                           std::function<void(bool)> /*returnAction*/) {}
    virtual void okButtonPressed() {}
    virtual void crossButtonPressed() {}
};

REFLECT(UbexPanel, OP(okButtonPressed), OP(crossButtonPressed))

class UbexUserCommPanel : public UbexPanel {
public:
    engine::Ref<engine::Text> heading;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::RectTransform> myRect;
    engine::Vector2 outSidePosition{0.0f};
    engine::Vector2 insidePosition{0.0f};
};

REFLECT(UbexUserCommPanel, BASE(UbexPanel), FIELD(heading), FIELD(content), FIELD(myRect),
        FIELD(outSidePosition), FIELD(insidePosition))
