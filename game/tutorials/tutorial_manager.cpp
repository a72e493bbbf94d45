// TutorialManager: which lesson plays next.
#include "game/tutorials/tutorial_manager.h"

#include "engine/io/prefs.h"

// Plays one lesson at a time and picks the next when it ends. Every overload of TriggerTutorial
// leads to Begin, which starts the lesson and records it in currentTutorial; the pointer, name and
// list overloads start nothing while that is set. CurrentTutorialCompleted therefore clears it
// before TutorialComplete triggers the next lesson through those same overloads.
void TutorialManager::OnEnable() { instance = this; }

void TutorialManager::OnDestroy() {
    // Another manager may have taken the slot since, so only its current holder empties it.
    if (instance.get() == this) instance = nullptr;
}

void TutorialManager::Begin(MiniTutorial& lesson) {
    lesson.StartTutorail();
    currentTutorial = &lesson;
}

void TutorialManager::StartTutorialSeq() {
    if (engine::Prefs::GetInt(kDoneKey, 0) == 1) return;
    if (isPlayingSequence) TriggerTutorial(seqIndex);
}

void TutorialManager::TriggerTutorial(MiniTutorial* tutorial) {
    if (currentTutorial || !tutorial) return;
    Begin(*tutorial);
}

void TutorialManager::TriggerTutorial(std::string tutorial) {
    if (currentTutorial) return;
    for (const engine::Ref<MiniTutorial>& lesson : seq) {
        if (lesson && lesson->tutorialName == tutorial) {
            Begin(*lesson);
            engine::Debug::Log("you have stared : " + tutorial);
            return;
        }
    }
    engine::Debug::Log("Sequence Not Found");
}

void TutorialManager::TriggerTutorial(int index) {
    if (index < 0 || index >= static_cast<int>(seq.size()) || !seq[index]) {
        engine::Debug::LogError("TutorialManager: no lesson at position " + std::to_string(index) + " of " +
                                std::to_string(seq.size()));
        return;
    }
    Begin(*seq[index]);
}

void TutorialManager::TriggerTutorial(const std::vector<std::string>& names) {
    if (MiniTutorial* playing = currentTutorial.get()) {
        engine::Debug::Log("Already a tutorail running" + playing->tutorialName);
        return;
    }
    // Names are taken only when no run is stored: later calls of the same run carry on from
    // customArray and their argument is ignored.
    if (customArray.empty()) customArray = CustomTutorialIndex(names);
    if (cusIndexSequence < 0 || cusIndexSequence >= static_cast<int>(customArray.size())) {
        engine::Debug::Log("Sequence Not Found");
        return;
    }
    const std::string& wanted = customArray[cusIndexSequence];
    for (const engine::Ref<MiniTutorial>& lesson : seq) {
        if (lesson && lesson->tutorialName == wanted) {
            Begin(*lesson);
            engine::Debug::Log("you have stared : " + lesson->tutorialName);
            return;
        }
    }
    engine::Debug::Log("Sequence Not Found");
}

std::vector<std::string> TutorialManager::CustomTutorialIndex(const std::vector<std::string>& arr) {
    customArray.insert(customArray.end(), arr.begin(), arr.end());
    return customArray;
}

void TutorialManager::CurrentTutorialCompleted() {
    currentTutorial = nullptr;
    engine::Debug::Log("CurrentTutorialCompleted");
    TutorialComplete();
}

void TutorialManager::TutorialComplete() {
    if (isPlayingSequence && !sequenceComplete) {
        // With 3 lessons the index goes 0, 1, 2 and back to 0, and that 0 means the run is over.
        // The cast makes an empty list give -1 here instead of a huge unsigned value.
        if (seqIndex < static_cast<int>(seq.size()) - 1) {
            ++seqIndex;
        } else {
            engine::Debug::Log("Tutorial Sequence Complete");
            seqIndex = 0;
        }
        if (seqIndex != 0) {
            TriggerTutorial(seqIndex);
        } else {
            engine::Debug::Log("Tutorial Complete Next Sequence");
            // Set before the fire lesson starts, so that its ending skips this block and reaches
            // the branches below.
            sequenceComplete = true;
            TriggerTutorial(fire.get());
        }
        return;
    }
    if (customArray.empty()) {
        engine::Debug::Log("TRansformer Tutorial");
        tutorialTransformationDone.Invoke();
        engine::Prefs::SetInt(kDoneKey, 1);
        engine::Prefs::Save();
        currentTutorial = nullptr;
        engine::Debug::Log("Tutorial Complete Not Sequence ");
    } else if (cusIndexSequence >= static_cast<int>(customArray.size()) - 1) {
        // The last name is done: emptying the list lets the next call load new names.
        engine::Debug::Log("Completed");
        cusIndexSequence = 0;
        customArray.clear();
    } else {
        ++cusIndexSequence;
        TriggerTutorial(cusChecking);
    }
}

REFLECT_DEFINE(TutorialManager)
