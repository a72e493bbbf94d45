// The banner components: panels that carry a medium-rectangle banner while they are open. EnableDisableBanner
// and ShowRectBanner show the first requested rectangle when their object is switched on and hide every
// rectangle when it is switched off; EnableDisableRectBanner and ShowRect do nothing.
#pragma once

#include "engine/core/component.h"

// These components have no fields or operations of their own: their reflection block only names them.
#define REFLECT_NO_MEMBERS(Type)                                                                 \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wunused-local-typedefs\"") \
        REFLECT(Type, BASE(engine::Component)) _Pragma("GCC diagnostic pop")

class EnableDisableBanner : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
REFLECT_NO_MEMBERS(EnableDisableBanner)

class ShowRectBanner : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
REFLECT_NO_MEMBERS(ShowRectBanner)

class EnableDisableRectBanner : public engine::Component {};
REFLECT_NO_MEMBERS(EnableDisableRectBanner)

class ShowRect : public engine::Component {};
REFLECT_NO_MEMBERS(ShowRect)
#undef REFLECT_NO_MEMBERS
