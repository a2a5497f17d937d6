#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

namespace detail {
class FrameLoop;
// Every root of the loaded scenes and of the kept-across-scenes set.
void ForEachRoot(const std::function<void(GameObject&)>& visit);
}  // namespace detail

// A loaded scene: the root objects it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    // Position in the scene registry; -1 for the kept-across-scenes set.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class detail::FrameLoop;
    friend void detail::ForEachRoot(const std::function<void(GameObject&)>& visit);
    friend bool DontDestroyOnLoad(GameObject& object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Builds a scene's objects by code, as a scene file would hold them.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Registers a scene by name; build indices follow registration order.
    static int Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static int BuildIndexOf(std::string_view name);

    // Loads at the end of the current frame. Single replaces every loaded
    // scene (objects kept across scenes stay); Additive adds to them. Returns
    // false, with an error in the log, for a name that is not registered.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);

    // Called after a scene's objects were built and awoken, before their Start.
    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    static void RemoveSceneLoadedListener(int id);
};

// Keeps a root object (and everything below it) when another scene replaces
// the loaded ones. An object below a parent is not moved: a warning is logged
// and false returned.
bool DontDestroyOnLoad(GameObject& object);
bool IsKeptAcrossScenes(const GameObject& object);

}  // namespace engine
