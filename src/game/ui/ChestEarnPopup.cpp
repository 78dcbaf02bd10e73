/*
 * Steps the chest icon towards the counter each frame until StepFlight reports it within 1 unit,
 * then raises the event and destroys the object. `arrived` keeps a later Update from raising it
 * twice.
 */
#include "game/ui/ChestEarnPopup.h"

#include "engine/core/Log.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FlightStep.h"

Event<> ChestEarnPopup::OnChestBoxArrived;

void ChestEarnPopup::Update() {
    if (arrived) return;
    if (StepFlight(gameObject->GetComponent<RectTransform>(), point, flySpeed, f, time().deltaTime)) Arrive();
}

void ChestEarnPopup::Arrive() {
    arrived = true;
    if (OnChestBoxArrived.HasSubscribers()) OnChestBoxArrived.Invoke();
    else Log::Warning("chest: no pirate chest window takes the chest box; it is lost");
    scene().Destroy(gameObject);
}
