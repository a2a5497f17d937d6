/*
 * Checks how a renderer takes on an avatar outfit: first on one hand-built object, then on players
 * in a networked room. The first fixture wires an animator and effect templates, applies outfits
 * in turn, collects the spawned effects and reads which animator state a trigger started. The
 * steps share one renderer, so its previous outfit and its running cool-down carry over and their
 * order matters. The room fixture joins scripted peers to the same room as the world, then
 * compares the outfit shown, the requests a peer heard and the traffic it tapped. Expected outfits
 * there usually pass through the compact record, because that is the form in which they travel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Template.h"
#include "platform/realtime/NetworkView.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/RoomEntryFixture.h"
#include "support/RoomTap.h"

namespace {

using Compact = AvatarConfig::AvatarConfigCompact;
using realtime::Value;

// The codes the tests' ids travel under, as the shipped map would give them.
void CodeIds(const std::vector<std::string>& ids) {
    // Both maps are filled together, so an id can be turned into a code and back. Numbering
    // restarts at 1 on each call: a second call gives code 1 to its own first id in the local map,
    // while ids of an earlier call keep their old codes in the network map. After a second call a
    // test should therefore use just the ids it passed last.
    std::uint16_t code = 1;
    for (const std::string& id : ids) {
        NetworkAvatarConfigManager::IdsNetworkMap()[id] = code;
        NetworkAvatarConfigManager::IdsLocalMap()[code] = id;
        ++code;
    }
}

// Builds an outfit from category and id pairs; an id of none is handed to SetSkin as it is. The
// two colours are fixed, the skin's at index 0 and the hair's at index 1, so outfits made here
// differ in their items and full skin alone and a colour cannot cause a change effect.
AvatarConfig Outfit(std::vector<std::pair<std::string, std::optional<std::string>>> items,
                    std::optional<std::string> fullSkin = std::nullopt) {
    AvatarConfig outfit;
    for (auto& [category, id] : items) outfit.SetSkin(category, id);
    outfit.colorSerializables = {{224, 172, 105}, {40, 20, 10}};
    outfit.SetFullSkin(std::move(fullSkin));
    return outfit;
}

// Marks an object an effect template made.
class EffectMark : public engine::Component {
public:
    std::string kind;
};

// The kind is part of the template's name, so asking for the same kind in a later test finds the
// registered template again. The builder captures the kind by value because it can run long after
// this call has returned.
engine::TemplatePtr Effect(const std::string& kind) {
    return engine::Templates::FindOrRegister(
        "TestEffect " + kind, [kind](engine::GameObject& root) { root.AddComponent<EffectMark>().kind = kind; });
}

// A renderer as a player's template sets it up: the full-change effect, an
// entry with a trigger for hats, one without for tops, none for shoes; the
// animator plays a short state for each trigger.
class RendererEffectsTest : public testsupport::EngineTest {
protected:
    // The controller is completed before the animator gets it, and the renderer's fields are set
    // before the first frame runs, so that its start already sees the animator and the templates.
    void SetUp() override {
        EngineTest::SetUp();
        CodeIds({"Tops/A", "Tops/B", "Hats/H", "Hats/K", "Shoes/S", "Shoes/T"});
        auto& controller = engine::Asset::Create<engine::AnimatorController>();
        engine::AnimatorLayer layer{"Base"};
        layer.states = {{"Idle", 1, true}};
        // Each trigger gets a state of the same name, which is what lets Fired() report a trigger
        // by reading the current state. The way in needs the trigger; the way back to Idle has no
        // condition, so the animator returns by itself.
        for (const char* trigger : {"avatar_outfit_check", "hat_check"}) {
            controller.parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
            layer.states.push_back({trigger, 0.001f});
            layer.transitions.push_back({"Idle", trigger, {engine::AnimatorCondition::Trigger(trigger)}});
            layer.transitions.push_back({trigger, "Idle", {}, 1.0f});
        }
        // The layer is copied here, so this has to follow the loop: copied earlier, it would hold
        // Idle alone and no trigger could show.
        controller.layers = {layer};

        engine::GameObject& object = engine::GameObject::Create("Skin");
        // A position away from the origin lets TakeEffects() tell an effect placed at the player
        // from one left where it was created.
        object.transform().SetPosition({3, 4, 0});
        animator = &object.AddComponent<engine::Animator>();
        animator->SetController(&controller);
        renderer = &object.AddComponent<Spine_Player_Controller>();
        renderer->animator = animator;
        renderer->changeSkinEffectTemplate = Effect("full");
        // An entry holds its category, the effect for an item put on or swapped, the effect for
        // one taken off, and the trigger. An empty trigger means the effect plays alone. Shoes are
        // left out on purpose to reach the fallback to the full effect.
        renderer->categoryEffectTemplates = {{"Hats", Effect("hat on"), Effect("hat off"), "hat_check"},
                                             {"Tops", Effect("top on"), Effect("top off"), ""}};
        RunFrames(1);
    }

    // The effects spawned since the last call, by kind, sorted; each is
    // taken away again.
    std::vector<std::string> TakeEffects() {
        std::vector<std::string> kinds;
        for (EffectMark* mark : engine::FindObjectsOfType<EffectMark>()) {
            // Destruction is only requested below and completes later, so an effect already taken
            // can still be found; without this test it would be counted twice.
            if (mark->gameObject().IsDestroyRequested()) continue;
            kinds.push_back(mark->kind);
            EXPECT_EQ(mark->gameObject().transform().position(), (engine::Vector3{3, 4, 0})) << "at the player";
            engine::Destroy(&mark->gameObject());
        }
        // The order in which objects are found is not part of what is tested, so the kinds are
        // compared sorted.
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }

    // The trigger that fired in the last frame, or "" for none.
    std::string Fired() {
        // One frame lets the animator take the transition, and the state is copied before more
        // frames run. The two frames after that let the short state end, so the next call starts
        // from Idle again. The three frames also count against the renderer's cool-down, but are
        // too few to end it.
        RunFrames(1);
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        RunFrames(2);
        return state.name == "Idle" ? "" : state.name;
    }

    // Both components belong to the object made in SetUp(); the fixture just points at them.
    engine::Animator* animator = nullptr;
    Spine_Player_Controller* renderer = nullptr;
};

// The change effects compare each applied outfit with the one applied
// before (an edit made in place on the held outfit counts): a full skin
// plays the full effect, a category its entries' effects and triggers, a
// category without entries the full effect; the same trigger waits out its
// cool-down, another fires at once; without effects, or without a change,
// nothing plays.
TEST_F(RendererEffectsTest, ChangesPlayTheirEntriesEffectsAndTriggersUnderTheCooldown) {
    using Items = std::vector<std::pair<std::string, std::optional<std::string>>>;
    const Items base = {{"Tops", "Tops/A"}, {"Hats", "Hats/H"}, {"Shoes", "Shoes/S"}};
    // One change to the renderer and what must follow from it: the kinds of effect in sorted
    // order, and the state the animator enters, empty for none.
    struct Step {
        const char* name;
        std::function<void(Spine_Player_Controller&)> act;
        std::vector<std::string> effects;
        std::string fired;
    };
    // The outfit is captured by value because the steps run after the temporary passed in is gone.
    // The false in the call keeps the outfit local, so no network is needed here.
    const auto apply = [](AvatarConfig outfit, bool fx) {
        return [outfit, fx](Spine_Player_Controller& r) { r.SetAvatarConfig(outfit, false, fx); };
    };
    // The cool-down belongs to the trigger that fired last. The hat trigger fires in the third
    // step and is held back in the fourth; the sixth step's full trigger differs, so it fires at
    // once and is then held back in the seventh; by the eighth the hat trigger is again the
    // different one and fires, although no long wait lay between.
    const std::vector<Step> steps = {
        {"the first outfit has nothing to compare with", apply(Outfit(base), true), {}, ""},
        {"without effects nothing plays",
         apply(Outfit({{"Tops", "Tops/B"}, {"Hats", "Hats/H"}, {"Shoes", "Shoes/S"}}), false),
         {},
         ""},
        {"a hat changed plays its entry and its trigger",
         apply(Outfit({{"Tops", "Tops/B"}, {"Hats", "Hats/K"}, {"Shoes", "Shoes/S"}}), true),
         {"hat on"},
         "hat_check"},
        {"a hat edited away in place: its removal effect, the trigger cooling down",
         [](Spine_Player_Controller& r) {
             // The held outfit is edited directly, and the none passed next means applying that
             // same outfit again. The removal can be noticed only if the renderer compares with
             // its own copy of what it applied last, since the held outfit already lacks the hat.
             r.avatarConfig->SetSkin("Hats", std::nullopt);
             r.SetAvatarConfig(std::nullopt, false, true);
         },
         {"hat off"},
         ""},
        {"an entry without a trigger: its effect alone",
         apply(Outfit({{"Tops", "Tops/A"}, {"Shoes", "Shoes/S"}}), true),
         {"top on"},
         ""},
        {"a category without entries plays the full effect and the other trigger at once",
         apply(Outfit({{"Tops", "Tops/A"}, {"Shoes", "Shoes/T"}}), true),
         {"full"},
         "avatar_outfit_check"},
        {"a full skin in the cool-down: the full effect, no trigger",
         apply(Outfit({{"Tops", "Tops/A"}, {"Shoes", "Shoes/T"}}, "Full Skins/Robot"), true),
         {"full"},
         ""},
        {"with the full skin kept, a hat plays its own entry",
         apply(Outfit({{"Tops", "Tops/A"}, {"Shoes", "Shoes/T"}, {"Hats", "Hats/H"}}, "Full Skins/Robot"), true),
         {"hat on"},
         "hat_check"},
        {"the same outfit again changes nothing",
         apply(Outfit({{"Tops", "Tops/A"}, {"Shoes", "Shoes/T"}, {"Hats", "Hats/H"}}, "Full Skins/Robot"), true),
         {},
         ""},
    };
    // A step applied without effects still becomes the base for the next comparison. The second
    // step changes the top to B silently, so the third, which has top B and a new hat, yields the
    // hat's effect and not the top's.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*renderer);
        // Effects are collected before any frame runs, so they must have been spawned during the
        // call itself. The trigger needs a frame to show and is read afterwards.
        EXPECT_EQ(TakeEffects(), step.effects);
        EXPECT_EQ(Fired(), step.fired);
    }

    // The cool-down runs out with the frames.
    RunFor(10);
    // The count stops at exactly zero and does not run below it.
    EXPECT_EQ(renderer->_avatarCheckAnimationCooldown, 0);
    renderer->TriggerCheckAnimationWithCooldown("avatar_outfit_check");
    EXPECT_EQ(Fired(), "avatar_outfit_check");
    // An empty name starts nothing even with no cool-down running, which is what an entry without
    // a trigger relies on.
    renderer->TriggerCheckAnimationWithCooldown("");
    EXPECT_EQ(Fired(), "");
}

// With the shipped catalogue: a reset keeps the hair and its colour and the
// skin colour on the default items, shown at once; and the colour pass puts
// the outfit's colours back on every frame.
TEST_F(RendererEffectsTest, ResetAndTheColourPassDressTheCataloguesSkeleton) {
    // Configure returns a text when something went wrong and none on success. The test stops on a
    // problem, because the skeleton data used below comes from this catalogue.
    auto& catalogue = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    const std::optional<std::string> problem = avatardata::Configure(catalogue, avatardata::Folder());
    ASSERT_FALSE(problem) << *problem;
    engine::GameObject& object = renderer->gameObject();
    auto& animated = object.AddComponent<skeleton::AnimatedSkeleton>();
    // The data asset has to be set before Initialize(), which builds the skeleton from it.
    animated.skeletonDataAsset = catalogue.skeletonData;
    animated.Initialize();
    object.AddComponent<engine::MeshRenderer>();
    engine::GameObject& fresh = engine::GameObject::Create("Fresh");
    // This renderer is added before its skeleton and mesh, and still finds them, because the
    // search happens at its start in the next frame and not when it is added.
    auto& other = fresh.AddComponent<Spine_Player_Controller>();
    fresh.AddComponent<skeleton::AnimatedSkeleton>().skeletonDataAsset = catalogue.skeletonData;
    fresh.AddComponent<engine::MeshRenderer>();
    RunFrames(1);
    EXPECT_EQ(other.animatedSkeleton.Get(), fresh.GetComponent<skeleton::AnimatedSkeleton>()) << "found at start";
    EXPECT_EQ(other.mesh.Get(), fresh.GetComponent<engine::MeshRenderer>());
    // The fixture's renderer started in SetUp(), before this skeleton and mesh existed, so it is
    // given them by hand.
    renderer->animatedSkeleton = &animated;
    renderer->mesh = object.GetComponent<engine::MeshRenderer>();

    // The colours differ from those Outfit() sets, and the top and hat must disappear, so each
    // part of the reset can be seen: what is kept and what goes back to the default.
    AvatarConfig worn = Outfit({{"Hair", "Hair/Long"}, {"Tops", "Tops/Hoodie Green"}, {"Hats", "Hats/Cap"}});
    worn.colorSerializables = {{200, 150, 100}, {10, 60, 30}};
    renderer->SetSkin(worn);
    renderer->ResetSkin();

    // The expected outfit is the default one with three things carried over: the hair item, the
    // hair colour at index 1 and the skin colour at index 0. The worn colours were given without
    // alpha and are expected as opaque, with alpha 255.
    AvatarConfig expected;
    AvatarConfig::SetDefault(expected, "");
    expected.SetSkin("Hair", "Hair/Long");
    expected.SetColor(1, {10, 60, 30, 255});
    expected.SetColor(0, {200, 150, 100, 255});
    EXPECT_EQ(renderer->avatarConfig, expected);
    // No frame has run since the reset, so what the slots show here was put there by ResetSkin()
    // itself and not by the later colour pass.
    skeleton::Skeleton& shown = *animated.skeleton();
    ASSERT_NE(shown.FindSlot("hair"), nullptr);
    EXPECT_EQ(shown.FindSlot("hair")->color(), (engine::Color32{10, 60, 30, 255}.ToColor()));
    EXPECT_EQ(shown.FindSlot("body")->color(), (engine::Color32{200, 150, 100, 255}.ToColor()));
    EXPECT_EQ(shown.FindSlot("hat")->attachment(), nullptr) << "the hat went with the reset";
    EXPECT_EQ(TakeEffects(), std::vector<std::string>{}) << "a reset plays nothing";

    // The slot is whitened behind the renderer's back. The outfit has not changed, so the colour
    // can return only through the pass that runs with the frame.
    shown.FindSlot("hair")->SetColor(engine::Color::White());
    RunFrames(1);
    EXPECT_EQ(shown.FindSlot("hair")->color(), (engine::Color32{10, 60, 30, 255}.ToColor()));
    // No camera sees the avatar: a renderer that set its skeleton up at
    // start lets it rest.
    EXPECT_EQ(fresh.GetComponent<skeleton::AnimatedSkeleton>()->updateMode(),
              skeleton::AnimatedSkeleton::UpdateMode::Nothing);
}

// ---------------------------------------------------------------------------
// In a room, with the players the world's own template makes.

class RendererInRoomTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        CodeIds({"Tops/A", "Tops/B", "Hats/H", "Shoes/S"});
    }

    // Signs the world in and brings it into the room after the peer, so the peer is already
    // present when the world arrives. The waiting time lets the peer's join finish first. The
    // entry is checked with EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    localservices::ScriptedPeer& WorldAndPeer(const std::string& peerId) {
        SignIn(43);
        localservices::ScriptedPeer& peer = Peer(peerId);
        peer.JoinByName("plaza");
        Run(0.5);
        EXPECT_TRUE(EnterHandedOver("plaza", "us"));
        return peer;
    }

    // Finds the world's own copy of a peer's player by actor number, or null when the world has
    // none. The tests look at this copy, not at anything on the peer's side.
    static Player_Controller_Mobile* Copy(localservices::ScriptedPeer& peer) {
        auto& players = Player_Controller_Mobile::fromActorNumber();
        auto found = players.find(peer.client().LocalPlayer().ActorNumber());
        return found == players.end() ? nullptr : found->second.Get();
    }

    // Addresses an event to the world alone, so other peers in the room do not receive an answer
    // meant for it.
    realtime::RaiseEventOptions ToWorld() {
        realtime::RaiseEventOptions to;
        to.targetActors = {World().LocalPlayer().ActorNumber()};
        return to;
    }

    // Counts the lines in the peer's log that match the world's request exactly. The log runs from
    // the peer's start, so an unchanged count after more time proves that nothing was asked again.
    int Requests(localservices::ScriptedPeer& peer) {
        const std::string request = "event 2 from #" + std::to_string(World().LocalPlayer().ActorNumber()) + ": 0";
        return static_cast<int>(std::count(peer.heard().begin(), peer.heard().end(), request));
    }
};

// A peer's player shows its spawn outfit (the empty one when the record
// could not be read) and asks its owner once, unreliably, for the current
// one; the answer is applied and asks nothing more. Lost, nothing is asked
// again, and quiet frames send nothing.
TEST_F(RendererInRoomTest, ASpawnAsksTheOwnerOnceUnreliablyAndAppliesTheAnswer) {
    const AvatarConfig spawned = Outfit({{"Tops", "Tops/A"}});
    const AvatarConfig current = Outfit({{"Tops", "Tops/B"}, {"Hats", "Hats/H"}});
    struct Row {
        const char* name;
        Value spawnData;
        bool lose;
        AvatarConfig shownAtSpawn;
        int requests;
    };
    // A readable outfit is expected as it comes out of the compact record, not as it was built,
    // since the copy receives it in that form. Plain text is no such record, so that row expects
    // an empty outfit but still one request.
    const std::vector<Row> rows = {
        {"a readable outfit", Value::Custom(Compact(spawned)), false, Compact(spawned).ConvertToAvatarConfig(), 1},
        {"an outfit that is no record", Value("gold"), false, AvatarConfig(), 1},
        {"a lost request", Value::Custom(Compact(spawned)), true, Compact(spawned).ConvertToAvatarConfig(), 0},
    };
    localservices::ScriptedPeer& first = WorldAndPeer("42");
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row uses the peer that is already in the room; the others need a new one. The
        // counter has been raised by the time the name is built, so the second row's peer is 52
        // and the third's is 53, and both still have to join.
        localservices::ScriptedPeer& peer = n++ == 0 ? first : Peer(std::to_string(50 + n));
        if (n > 1) {
            peer.JoinByName("plaza");
            Run(0.5);
        }
        // Loss is switched on around the spawn and off again afterwards. The player still appears
        // in the lossy row, so just the unreliable request is lost.
        service->LoseUnreliable(World(), row.lose);
        ASSERT_TRUE(peer.Instantiate(scenes::kNetworkedPlayerTemplate, {},
                                     {row.spawnData, R"({"user":{"id":42}})", std::int32_t{0}}));
        Run(0.2);
        service->LoseUnreliable(World(), false);
        Player_Controller_Mobile* copy = Copy(peer);
        ASSERT_NE(copy, nullptr);
        Spine_Player_Controller& renderer = *copy->spinePlayerController;
        EXPECT_EQ(renderer.avatarConfig, row.shownAtSpawn);
        EXPECT_TRUE(renderer._skinInit);
        EXPECT_EQ(Requests(peer), row.requests);

        // The tap is opened after the spawn has settled, so it records only what is sent during
        // the quiet time.
        testsupport::RoomTap tap(peer.client());
        Run(10);
        EXPECT_EQ(Requests(peer), row.requests) << "asked once per spawn, never again";
        EXPECT_FALSE(std::any_of(tap.calls.begin(), tap.calls.end(),
                                 [](const realtime::RpcData& call) { return call.method == "SetFullSkinRPC"; }));
        EXPECT_FALSE(std::any_of(tap.events.begin(), tap.events.end(), [](const realtime::EventData& event) {
            return event.code == Pellmoor_Network::kAvatarConfigRequestEvent ||
                   event.code == Pellmoor_Network::kAvatarConfigResponseEvent;
        })) << "quiet frames send no outfit";

        // With the request lost there is nothing to answer. In the other rows the peer replies
        // with a different outfit, so applying it is visible, and the request must then be marked
        // as finished.
        if (row.requests > 0) {
            peer.Raise(Pellmoor_Network::kAvatarConfigResponseEvent, Value::Custom(Compact(current)), ToWorld(), false);
            Run(0.2);
            EXPECT_EQ(renderer.avatarConfig, Compact(current).ConvertToAvatarConfig());
            EXPECT_FALSE(renderer._configRequestInProgress);
            EXPECT_EQ(Requests(peer), row.requests) << "the answer asks nothing more";
        }
    }
}

// The outfit call is obeyed only from the owner of the player's view; a
// forged one, and a record that could not be read (by call or by answer),
// change nothing and are logged.
TEST_F(RendererInRoomTest, OnlyTheOwnersReadableOutfitIsApplied) {
    localservices::ScriptedPeer& owner = WorldAndPeer("42");
    localservices::ScriptedPeer& forger = Peer("44");
    forger.JoinByName("plaza");
    Run(0.5);
    const AvatarConfig spawned = Outfit({{"Tops", "Tops/A"}});
    ASSERT_TRUE(owner.Instantiate(scenes::kNetworkedPlayerTemplate, {},
                                  {Value::Custom(Compact(spawned)), R"({"user":{"id":42}})", std::int32_t{0}}));
    Run(0.2);
    Player_Controller_Mobile* copy = Copy(owner);
    ASSERT_NE(copy, nullptr);
    // The forger addresses the owner's player by this view number, so its call reaches the right
    // object and can be refused only because of who sent it.
    const int view = copy->photonView()->ViewID();
    Spine_Player_Controller& renderer = *copy->spinePlayerController;
    const AvatarConfig changed = Outfit({{"Tops", "Tops/B"}});
    const std::string forgerActor = std::to_string(forger.client().LocalPlayer().ActorNumber());
    const std::string ownerActor = std::to_string(owner.client().LocalPlayer().ActorNumber());

    struct Row {
        const char* name;
        std::function<void()> send;
        std::string logged;
    };
    // The forged call carries a readable outfit, and the two unreadable ones come from the owner,
    // so each row has a single reason to be dropped. The logged text names the sender's actor
    // number.
    const std::vector<Row> rows = {
        {"a call from another player",
         [&] {
             forger.Rpc(view, "SetFullSkinRPC", realtime::RpcTarget::Others, {Value::Custom(Compact(changed)), true});
         },
         "Dropped SetFullSkinRPC from #" + forgerActor + ": the sender does not own the player"},
        {"the owner's call with an unreadable record",
         [&] {
             owner.Rpc(view, "SetFullSkinRPC", realtime::RpcTarget::Others, {Value(), true});
         },
         "Dropped SetFullSkinRPC from #" + ownerActor + ": its outfit could not be read"},
        {"the owner's answer with an unreadable record",
         [&] { owner.Raise(Pellmoor_Network::kAvatarConfigResponseEvent, Value("gold"), ToWorld(), false); },
         "Dropped an outfit answer from #" + ownerActor + ": its outfit could not be read"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.send();
        Run(0.2);
        EXPECT_EQ(renderer.avatarConfig, Compact(spawned).ConvertToAvatarConfig());
        EXPECT_TRUE(log->Has(engine::LogLevel::Warning, row.logged));
    }

    // This is the forger's call word for word, now from the owner. That it works shows that the
    // drops above were not caused by the call's form.
    owner.Rpc(view, "SetFullSkinRPC", realtime::RpcTarget::Others, {Value::Custom(Compact(changed)), true});
    Run(0.2);
    EXPECT_EQ(renderer.avatarConfig, Compact(changed).ConvertToAvatarConfig()) << "the owner's call is applied";
}

// The own player's outfit goes out by one call, applied at once here; with
// the shipped catalogue an id set to none leaves with its category before it
// is sent. The spawn's apply stores nothing; later replicated calls store,
// unreplicated ones never.
TEST_F(RendererInRoomTest, TheOwnOutfitGoesOutOnceAndIsStoredFromTheSecondReplicatedCall) {
    // The catalogue has to be configured before the world enters the room, because the player made
    // there takes its skeleton from it.
    auto& catalogue = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    const std::optional<std::string> problem = avatardata::Configure(catalogue, avatardata::Folder());
    ASSERT_FALSE(problem) << *problem;
    // These codes are set after those of SetUp() and begin at 1 again, so the ids used below are
    // the ones that survive the trip through the record.
    CodeIds({"Tops/Hoodie Green", "Tops/Tee Retro", "Hats/Cap"});
    localservices::ScriptedPeer& peer = WorldAndPeer("42");
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(own, nullptr);
    Spine_Player_Controller& renderer = *own->spinePlayerController;
    EXPECT_FALSE(engine::Preferences::HasKey(AvatarConfig::kPreferenceKey)) << "the spawn's apply stores nothing";
    ASSERT_TRUE(renderer.animatedSkeleton);
    EXPECT_EQ(renderer.animatedSkeleton.Get(), renderer.gameObject().GetComponent<skeleton::AnimatedSkeleton>());
    EXPECT_EQ(renderer.animatedSkeleton->skeletonDataAsset.Get(), catalogue.skeletonData.Get())
        << "the player's skeleton is the catalogue's";
    EXPECT_FALSE(renderer.categoryEffectTemplates.empty());
    EXPECT_TRUE(renderer.changeSkinEffectTemplate);

    // Opened after the spawn and before the first change, so the calls counted at the end are
    // those this test causes.
    testsupport::RoomTap heard(peer.client());
    // The two outfits differ in one point: here the hat's category is present with no id, while in
    // the expected one it is absent. The local outfit, the stored text and the sent record must
    // all match the second.
    AvatarConfig hatless;
    hatless.SetSkin("Tops", "Tops/Hoodie Green");
    hatless.SetSkin("Hats", std::nullopt);
    hatless.colorSerializables = {{224, 172, 105}, {40, 20, 10}};
    AvatarConfig sent;
    sent.SetSkin("Tops", "Tops/Hoodie Green");
    sent.colorSerializables = hatless.colorSerializables;
    renderer.SetAvatarConfig(hatless, true, false);
    EXPECT_EQ(renderer.avatarConfig, Compact(sent).ConvertToAvatarConfig()) << "applied at once, from the call";
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, ""), sent.ToJson());

    // Applied locally only: it must neither replace the stored outfit nor add a second call to the
    // count below.
    AvatarConfig retro;
    retro.SetSkin("Tops", "Tops/Tee Retro");
    renderer.SetAvatarConfig(retro, false, false);
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, ""), sent.ToJson())
        << "an unreplicated call stores nothing";
    Run(0.2);

    std::vector<realtime::RpcData> calls;
    for (const realtime::RpcData& call : heard.calls) {
        if (call.method == "SetFullSkinRPC") calls.push_back(call);
    }
    // Two outfits were applied but one was replicated, so one call is expected. The size is
    // asserted because the first element is read next.
    ASSERT_EQ(calls.size(), 1u);
    const Compact* record = calls[0].arguments[0].AsCustom<Compact>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, Compact(sent)) << "the hat's category is not sent";
}

}  // namespace
