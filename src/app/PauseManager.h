#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

// Pauses the world while the host covers it with its own screens: the top
// objects of the active scene and of the kept-across-scenes set are
// deactivated, and a resume activates exactly those again. The manager's own
// object, the bridge's object and the whitelist stay active, so that host
// messages keep arriving and the resume can come.
class PauseManager : public Singleton<PauseManager> {
public:
    // Scenes in which pausing is allowed; with none it never is.
    std::vector<std::string> allowedScenes;
    // Objects a pause never deactivates.
    std::vector<engine::Ref<engine::GameObject>> whitelist;

    // A second pause before a resume adds what became active since.
    void SetPause();
    void SetUnpause();
    // Pauses, waits 5 seconds and resumes.
    void PauseFor5Seconds();

    // The root objects kept across scene changes, as a new list.
    static std::vector<engine::GameObject*> GetPersistentObjects();

    // Resumes what this manager switched off and that outlives it, so that
    // a scene change under a pause does not leave the kept objects off.
    void OnDestroy() override;

    // What the next resume activates, in the order it was deactivated.
    std::vector<engine::Ref<engine::GameObject>> _currentlyPaused;

private:
    bool StaysActive(const engine::GameObject& object) const;
    engine::Routine PauseFor5SecondsRoutine();
};
