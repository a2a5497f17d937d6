/*
 * Turns a collider's entry into or exit from the zone, whichever zoneEventType selects, into one
 * ActivationScript::Switch over both lists.
 */
#include "ui/ActivateObjectsByZone.h"

#include "ui/ActivationScript.h"

void ActivateObjectsByZone::Triggered() {
    ActivationScript::Switch(turnOnObjects, turnOffObjects);
}

void ActivateObjectsByZone::OnTriggerEnter2D(engine::Collider2D&) {
    if (zoneEventType == ZoneEventType::Enter) Triggered();
}

void ActivateObjectsByZone::OnTriggerExit2D(engine::Collider2D&) {
    if (zoneEventType == ZoneEventType::Exit) Triggered();
}
