#pragma once
// What the bonus popups and the sharknado meter share: the tap feel, the pulse, a window that must
// end up closed, and the start and end of a sharknado on the player shark.
#include <string>

class Engine;
class PlayerController;

namespace BonusKit {
constexpr float kOfferSeconds = 10;      // a popup button stays this long unpressed
constexpr float kSharknadoSeconds = 20;  // one sharknado lasts this long

// Light-impact haptic and the UI click.
void Click(Engine& engine);
// The countdown's text: the seconds left rounded half to even, never below 0.
std::string Countdown(float secondsLeft);

// Whether a sharknado may start now: only one at a time, and only from free swimming (not in a fight,
// on the way to space or while the world recentres). A refused start says why in the log.
bool CanStart(const char* who);
// The player shark enters the tornado; the activation sound and the loop play.
void Start();
// Ends the effect: the shark leaves the tornado if it is still in it, the loop stops.
void End();
}  // namespace BonusKit
