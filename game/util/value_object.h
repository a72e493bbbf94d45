// ValueObject: a box for one value of any type, made empty or with a value.
#pragma once

#include <any>
#include <utility>

class ValueObject {
public:
    std::any val;

    ValueObject() = default;
    explicit ValueObject(std::any value) : val(std::move(value)) {}
};
