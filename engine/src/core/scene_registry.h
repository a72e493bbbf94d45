// Private: the program-wide table of scene builders by name and build index.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class SceneRegistry {
public:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    static void Add(const std::string& name, int buildIndex, SceneBuilder builder);
    static const Entry* Find(const std::string& name);
    static const Entry* FindIndex(int buildIndex);
    static const std::vector<Entry>& All();
};

}  // namespace engine
