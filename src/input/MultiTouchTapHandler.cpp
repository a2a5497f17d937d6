/*
 * Turns the device's touches, or ones played with mouse and keyboard, into messages to the objects
 * under the fingers. Each Update first refreshes the known records and tells held fingers'
 * objects, then handles the ended fingers and drops their records, and last takes up new fingers.
 * A finger's MyTouch record lives in myTouches from its start to its end and is shared with the
 * receivers. Hit tests run receiver code too, through WantsTouch, so the map may change during any
 * of these steps.
 */
#include "input/MultiTouchTapHandler.h"

#include <utility>

#include "debug/LogsManager.h"
#include "input/MultiTouchTapReceiver.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/ui/PointerEventData.h"

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::SendMessageOptions;
using engine::Touch;
using engine::TouchPhase;

namespace {

bool Finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Receivers get their own handle to the record, so that none can take the
// dispatcher's away.
void Tell(GameObject* target, const char* message, const std::shared_ptr<MyTouch>& record) {
    if (target == nullptr) return;
    target->SendMessage(message, std::shared_ptr<MyTouch>(record), SendMessageOptions::DontRequireReceiver);
}

}  // namespace

bool MultiTouchTapHandler::IsDesktopDevelopmentRun() {
    return engine::Application::platform() == engine::RuntimePlatform::Desktop &&
           engine::Application::isDevelopmentRun();
}

void MultiTouchTapHandler::Start() {
    for (int i = 0; i < static_cast<int>(fakeTouches.size()); ++i) {
        // The id equals the index, and Ended marks a played finger as idle, the only state from
        // which Update starts one.
        fakeTouches[static_cast<std::size_t>(i)].fingerId = i;
        fakeTouches[static_cast<std::size_t>(i)].phase = TouchPhase::Ended;
    }

    std::vector<engine::Ref<engine::GraphicRaycaster>> named;
    for (engine::GraphicRaycaster* raycaster : engine::FindObjectsOfType<engine::GraphicRaycaster>(true)) {
        // Leaving the loop at the first match keeps a raycaster from being added twice when a name
        // is listed twice.
        for (const std::string& name : graphicRaycastersByName) {
            if (raycaster->gameObject().name() == name) {
                named.emplace_back(raycaster);
                break;
            }
        }
    }
    graphicRaycasters.insert(graphicRaycasters.begin(), named.begin(), named.end());

    if (!eventSystem) eventSystem = engine::FindObjectOfType<engine::EventSystem>();
}

void MultiTouchTapHandler::Update() {
    const bool fake = IsDesktopDevelopmentRun();
    // Advanced before the list is copied, so that the records see this frame's phases and
    // positions.
    if (fake) AdvanceFakeTouches();
    std::vector<Touch> current = fake ? std::vector<Touch>(fakeTouches.begin(), fakeTouches.end()) : Input::touches();

    // By a copy of the ids: receivers run in between and may touch the map.
    std::vector<int> ids;
    for (const auto& [fingerId, record] : myTouches) ids.push_back(fingerId);
    std::vector<int> finished;
    for (int fingerId : ids) {
        auto it = myTouches.find(fingerId);
        if (it == myTouches.end()) continue;
        // An own handle keeps the record alive even if a receiver removes its map entry meanwhile.
        std::shared_ptr<MyTouch> record = it->second;
        for (const Touch& touch : current) {
            if (touch.fingerId == fingerId) record->touch = touch;
        }
        if (Finished(record->touch.phase)) {
            // Only noted here, so that the objects under all held fingers are told before any
            // finger ends.
            finished.push_back(fingerId);
        } else {
            ProcessContinued(record);
        }
    }
    for (int fingerId : finished) {
        auto it = myTouches.find(fingerId);
        if (it == myTouches.end()) continue;
        std::shared_ptr<MyTouch> record = it->second;
        ProcessEnded(record);
        // Erased by id, not by the iterator, which a receiver may have made invalid by changing
        // the map during ProcessEnded.
        myTouches.erase(fingerId);
    }

    if (fake) {
        // In the order of fakeTouches: the left button drives touch 0, the P key touch 1.
        const bool held[] = {Input::GetMouseButton(0), Input::GetKey(KeyCode::P)};
        for (std::size_t i = 0; i < fakeTouches.size(); ++i) {
            Touch& touch = fakeTouches[i];
            // Starts a finger only from idle. A button pressed in this frame gives Began here,
            // Moved from the next frame on while held, and Ended in the first frame that finds it
            // released.
            if (!held[i] || touch.phase != TouchPhase::Ended) continue;
            touch.phase = TouchPhase::Began;
            touch.position = static_cast<engine::Vector2>(Input::mousePosition());
            touch.deltaPosition = {};
            ProcessNew(touch);
        }
    } else {
        for (const Touch& touch : current) {
            if (touch.phase == TouchPhase::Began) ProcessNew(touch);
        }
    }
}

void MultiTouchTapHandler::AdvanceFakeTouches() {
    const bool held[] = {Input::GetMouseButton(0), Input::GetKey(KeyCode::P)};
    for (std::size_t i = 0; i < fakeTouches.size(); ++i) {
        Touch& touch = fakeTouches[i];
        // An idle finger stays at Ended. It has no record by then, so its entry in the current
        // list has no effect.
        if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) continue;
        if (!held[i]) {
            touch.phase = TouchPhase::Ended;
            touch.deltaPosition = {};
            continue;
        }
        touch.phase = TouchPhase::Moved;
        if (i == 0) {
            engine::Vector2 pointer = static_cast<engine::Vector2>(Input::mousePosition());
            // Taken before the position is overwritten: a pointer going from (100, 200) to (110,
            // 195) gives a delta of (10, -5).
            touch.deltaPosition = pointer - touch.position;
            touch.position = pointer;
        }
    }
}

void MultiTouchTapHandler::ProcessNew(const Touch& touch) {
    std::shared_ptr<MyTouch>& slot = myTouches[touch.fingerId];
    if (!slot) slot = std::make_shared<MyTouch>();
    // Copied out of the map, because a receiver called below may erase the entry that slot refers
    // to.
    std::shared_ptr<MyTouch> record = slot;
    record->touch = touch;

    // Held as a Ref, so that an object destroyed by its own OnMyTouchDown reads as none in the
    // lines after the message.
    engine::Ref<GameObject> target = ObjectUnder(record);
    Tell(target.Get(), "OnMyTouchDown", record);
    engine::Log::Info("MultiTouchTapHandler: touch down on " + (target ? target->name() : std::string("nothing")));
    record->possibleButtonPress = target;
    if (LogsManager* logs = LogsManager::Instance()) logs->TrackTouchForCheatCode(record);
}

void MultiTouchTapHandler::ProcessContinued(const std::shared_ptr<MyTouch>& record) {
    engine::Ref<GameObject> over = ObjectUnder(record);
    // Once cleared, the candidate is not set again for this finger. Going down on A, sliding to B
    // and back to A ends with OnMyTouchEnded on A but without OnMyTouchPressed.
    if (record->possibleButtonPress.Get() != over.Get()) record->possibleButtonPress = nullptr;
    Tell(over.Get(), "OnMyTouchContinued", record);
}

void MultiTouchTapHandler::ProcessEnded(const std::shared_ptr<MyTouch>& record) {
    // Tested again at the final position, since the finger may have moved off the object since the
    // last frame. The Ref matters here too: the press message may destroy the object before the
    // end message is due.
    engine::Ref<GameObject> over = ObjectUnder(record);
    if (record->possibleButtonPress.Get() != over.Get()) record->possibleButtonPress = nullptr;
    Tell(record->possibleButtonPress.Get(), "OnMyTouchPressed", record);
    Tell(over.Get(), "OnMyTouchEnded", record);
}

GameObject* MultiTouchTapHandler::ObjectUnder(const std::shared_ptr<MyTouch>& record) {
    // An object found on a canvas hides the world behind it.
    if (GameObject* onCanvas = CanvasObjectUnder(record)) return onCanvas;
    return WorldObjectUnder(record);
}

GameObject* MultiTouchTapHandler::CanvasObjectUnder(const std::shared_ptr<MyTouch>& record) {
    // A copy: a receiver's answer may register or remove a canvas.
    std::vector<engine::Ref<engine::GraphicRaycaster>> raycasters = graphicRaycasters;
    std::vector<engine::RaycastResult> hits;
    for (const auto& ref : raycasters) {
        engine::GraphicRaycaster* raycaster = ref.Get();
        if (raycaster == nullptr || !raycaster->gameObject().activeInHierarchy()) continue;
        // The list is reused for each canvas; hits left over from the one before would be taken
        // for this one's.
        hits.clear();
        raycaster->Raycast(engine::PointerEventData::At(record->touch.position), hits);
        if (hits.empty()) continue;
        // Only the frontmost element of a canvas is asked; behind a refusal
        // comes the next canvas.
        GameObject* front = hits.front().gameObject.Get();
        if (front == nullptr) continue;
        MultiTouchTapReceiver* receiver = front->GetComponent<MultiTouchTapReceiver>();
        // An element without a receiver component takes the touch as well, and so shields the
        // canvases and the world behind it.
        if (receiver == nullptr || receiver->WantsTouch(record)) return front;
    }
    return nullptr;
}

GameObject* MultiTouchTapHandler::WorldObjectUnder(const std::shared_ptr<MyTouch>& record) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return nullptr;
    engine::Vector3 world = camera->ScreenToWorldPoint({record->touch.position.x, record->touch.position.y, 0});
    if (GameObject* helper = screenToWorldPointHelper.Get()) helper->transform().SetPosition(world);
    // Only x and y of the world point count for the 2D test. It yields a single collider, so when
    // that object refuses the finger, nothing beneath it is tried.
    engine::Collider2D* collider = engine::Physics2D::OverlapPoint(static_cast<engine::Vector2>(world), layerMask);
    if (collider == nullptr) return nullptr;
    GameObject& object = collider->gameObject();
    MultiTouchTapReceiver* receiver = object.GetComponent<MultiTouchTapReceiver>();
    if (receiver != nullptr && !receiver->WantsTouch(record)) return nullptr;
    return &object;
}
