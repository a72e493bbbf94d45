// The pilot's behaviours, in the order it runs them: the ones that interrupt first (the first that has
// something to do takes the frame), then the turns, played round and round in this order. Each behaviour is
// one file in this folder defining `std::unique_ptr<Behaviour> Make<Name>()`; a new one is that file plus one
// line here.
#include <vector>

#include "app/pilot/behaviour.h"

#define ROBOCITY_PILOT_BEHAVIOURS(X)                                                      \
    X(Garage)      /* garage.cpp: main menu: garages, shop, mode selection, level list */ \
    X(Journey)     /* journey.cpp: first launch: level, open world, arena, arena city */  \
    X(Screens)     /* screens.cpp: terms, menus, revive and result panels, ads, pauses */ \
    X(ArenaFight)  /* arena_fight.cpp: the beat-'em-up arena's waves, then the city */    \
    X(Tutorial)    /* tutorial.cpp: the guided tutorial's steps, one after another */    \
    X(Walking)     /* walking.cpp: the robot runs along the road */                       \
    X(Traversal)   /* traversal.cpp: rope flights, climbs, drops, pulls and webs */       \
    X(BikeRiding)  /* street_driving.cpp: the bike along the lanes */                     \
    X(CarDriving)  /* street_driving.cpp: the car along the lanes */                      \
    X(Tank)        /* tank.cpp: the tank, from the robot */                               \
    X(Fighting)    /* fighting.cpp: open world: punches and shoots gangsters */           \
    X(PoliceChase) /* police_chase.cpp: wanted level, police wave, escape */              \
    X(CityMayhem)  /* city_mayhem.cpp: open world: punches people, rams traffic cars */   \
    X(Flying)      /* flying.cpp: the flying car round the city above the roofs */        \
    X(Missions)    /* missions.cpp: career levels, phone-call quests */                   \
    X(Pickups)     /* pickups.cpp: the pickups around the player */

namespace app::pilot {

#define ROBOCITY_DECLARE_MAKER(Name) std::unique_ptr<Behaviour> Make##Name();
ROBOCITY_PILOT_BEHAVIOURS(ROBOCITY_DECLARE_MAKER)

std::vector<std::unique_ptr<Behaviour>> MakeBehaviours() {
    std::vector<std::unique_ptr<Behaviour>> list;
#define ROBOCITY_ADD_BEHAVIOUR(Name) list.push_back(Make##Name());
    ROBOCITY_PILOT_BEHAVIOURS(ROBOCITY_ADD_BEHAVIOUR)
    return list;
}

}  // namespace app::pilot
