// Quest and QuestUI: the records of the phone-call quests. A Quest is one boss's job: three points to reach
// in turn (the quest point, the rescue point, the end point), what is carried or escorted on the last leg,
// the three objective texts and the reward. QuestUI holds the call panel and the objective panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

struct Quest {
    int questNumber = 0;                             // index in the manager's allQuests, set at start
    std::string questStarStatement;                  // objective text when the quest is accepted
    std::string questRescueStatement;                // objective text when the quest point is reached
    std::string questEndStatement;                   // objective text when the rescue point is reached
    engine::Ref<engine::GameObject> questPoint;      // first point; hidden until the quest starts
    engine::Ref<engine::GameObject> rescuePoint;     // second point
    engine::Ref<engine::GameObject> endPoint;        // last point
    engine::Ref<engine::GameObject> questObjective;  // shown on the last leg, hidden at the end
    float reward = 0;                                // coins paid by the scene's questEndEvent listener
};
REFLECT(Quest, FIELD(questNumber), FIELD(questStarStatement), FIELD(questRescueStatement),
        FIELD(questEndStatement), FIELD(questPoint), FIELD(rescuePoint), FIELD(endPoint),
        FIELD(questObjective), FIELD(reward))

struct QuestUI {
    engine::Ref<engine::GameObject> ringCallPanel;          // the incoming call
    engine::Ref<engine::GameObject> objectivePanel;         // objective text and a continue button
    std::vector<std::shared_ptr<engine::Sprite>> bossPics;  // the bosses' pictures
    engine::Ref<engine::Image> bossImage;                   // picture on the call panel
    engine::Ref<engine::Text> bossName;                     // name on the call panel
    engine::Ref<engine::Text> objectiveContent;             // text of the objective panel
};
REFLECT(QuestUI, FIELD(ringCallPanel), FIELD(objectivePanel), FIELD(bossPics), FIELD(bossImage),
        FIELD(bossName), FIELD(objectiveContent))
