#pragma once
// Shows a wallet in money text and follows every change of it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Text;

class WalletText : public Component {
public:
    enum class Wallet { Coins, Gems };
    Wallet wallet = Wallet::Coins;
    Text* text = nullptr;

    void Start() override;

private:
    void Show(int amount);
    Subscription changed;
};
