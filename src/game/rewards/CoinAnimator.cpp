#include "game/rewards/CoinAnimator.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/motion/DelayedCall.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <algorithm>

using platform::DelayedCall;
using platform::GameObject;
using platform::Tween;

namespace TARSEL {

void CoinAnimator::OnAwake() {
    if (!_usePrefab) {
        CreateImagePrefab();
    } else if (!_coinImagePrefab) {
        platform::Log::Error("Coin Image Prefab is null.");
        SetEnabled(false);
        return;
    }
    if (_useCustomArea && !_customArea) {
        platform::Log::Error("You want to use custom area but the area field is empty.");
        SetEnabled(false);
        return;
    }
    FindCanvasArea();
}

void CoinAnimator::OnDestroy() {
    // The animator owns its coins and its generated template; none is left behind on the canvas.
    for (const auto& coin : liveCoins_) {
        if (coin) {
            coin->Destroy();
        }
    }
    liveCoins_.clear();
    if (_coinImage) {
        _coinImage->Destroy();
    }
}

void CoinAnimator::CreateImagePrefab() {
    if (!_coinSprite.IsSet()) {
        platform::Log::Error("Coin Sprite is empty.");
    }
    GameObject& coin = GetGameObject().GetScene().CreateObject("CoinImage");
    if (_canvas) {
        coin.GetTransform().SetParent(_canvas.Get(), true);
    }
    _coinImage = coin;
    auto& image = coin.AddComponent<platform::Image>();
    image.sprite = _coinSprite.name;
    image.preserveAspect = true;
    auto& rect = coin.AddComponent<platform::RectTransform>();
    // With no picture there is no size of its own to take, so the designer's size stands in.
    const bool ownSize = _useDefaultSize && _coinSprite.IsSet();
    rect.SetSizeDelta(
        ownSize ? glm::vec2(static_cast<float>(_coinSprite.width), static_cast<float>(_coinSprite.height))
                : _size);
    rect.SetAnchoredPosition(glm::vec2(0.0f));
    // Inactive, it is never drawn and never found by name; it exists only to be cloned.
    coin.SetActive(false);
}

glm::vec2 CoinAnimator::CoinSize() const {
    if (!_useDefaultSize) {
        return _size;
    }
    // The size of the coin that actually spawns: the generated image, or the designer's template when
    // that is used instead (no image is generated then).
    const GameObject* coin = _usePrefab ? _coinImagePrefab.Get() : _coinImage.Get();
    if (coin != nullptr) {
        if (const auto* rect = coin->GetComponent<platform::RectTransform>()) {
            return rect->LocalRect().size;
        }
    }
    return _size;
}

void CoinAnimator::FindCanvasArea() {
    if (!_canvas) {
        if (GetComponent<platform::Canvas>() != nullptr) {
            _canvas = GetTransform();
        } else if (auto* found = GetGameObject().GetScene().FindObjectOfType<platform::Canvas>()) {
            _canvas = found->GetTransform();
        } else {
            platform::Log::Error("Please drag the main canvas of the scene to _canvas.");
            return;
        }
    }
    if (_useCustomArea) {
        const glm::vec2 area = _customArea->LocalRect().size;
        Width = area.x;
        Height = area.y;
    } else if (const auto* canvas = _canvas->GetGameObject().GetComponent<platform::Canvas>()) {
        Width = canvas->referenceResolution.x;
        Height = canvas->referenceResolution.y;
    }
    if (_shouldBeInsideTheArea) {
        const glm::vec2 coin = CoinSize();
        Width -= 0.5f * coin.x;
        Height -= 0.5f * coin.y;
    }
}

float CoinAnimator::RandomX() const {
    return platform::Random::Range(-0.5f * Width, 0.5f * Width);
}

float CoinAnimator::RandomY() const {
    return platform::Random::Range(-0.5f * Height, 0.5f * Height);
}

float CoinAnimator::Delay() const {
    return _timeToReachDestination + (_delay * static_cast<float>(_amount) + 1.0f);
}

float CoinAnimator::SpawnTimeDelay() const {
    return _delay * static_cast<float>(_amount);
}

void CoinAnimator::AnimateCoins() {
    // An animator that disabled itself at set-up has no coin or area to work with, so it runs no bursts.
    // A burst already under way goes on to its end, as a routine does when only its component is
    // disabled.
    if (!IsActiveAndEnabled()) {
        return;
    }
    switch (_coinSimulationType) {
    case CoinSimulationType::Linear:
        QueueSimulation();
        break;
    case CoinSimulationType::Crowd:
        CrowdSimulation();
        break;
    case CoinSimulationType::Both:
        MixSimulation();
        break;
    default:
        break;
    }
}

std::shared_ptr<CoinAnimator::Burst> CoinAnimator::BeginBurst() {
    auto burst = std::make_shared<Burst>();
    burst->wait = _delay;
    burst->coins.resize(static_cast<std::size_t>(std::max(_amount, 0)));
    burst->coinTemplate = _usePrefab ? _coinImagePrefab : _coinImage;
    if (_useCustomArea && _customArea) {
        burst->parent = _customArea->GetTransform();
    } else {
        burst->parent = _canvas;
    }
    return burst;
}

GameObject& CoinAnimator::Spawn(Burst& burst, int index) {
    GameObject& coin = GetGameObject().GetScene().Instantiate(*burst.coinTemplate, burst.parent.Get());
    coin.SetActive(true);
    burst.coins[static_cast<std::size_t>(index)] = coin;
    std::erase_if(liveCoins_, [](const auto& c) { return !c; });
    liveCoins_.emplace_back(coin);
    return coin;
}

void CoinAnimator::SpreadOverArea(GameObject& coin) const {
    if (auto* rect = coin.GetComponent<platform::RectTransform>()) {
        rect->SetAnchoredPosition(glm::vec2(RandomX(), RandomY()));
    }
}

void CoinAnimator::Fly(GameObject& coin, float startDelay) {
    // The destination is read once, as the flight is asked for; a destination that moves later does not
    // turn coins already on their way.
    Tween flight = Tween::MoveTo(coin, _destination->Position(), _timeToReachDestination)
                       .Ease(platform::Ease::Linear)
                       .Unscaled(_ignoreTimeScale);
    if (startDelay > 0.0f) {
        flight.Delay(startDelay);
    }
    const platform::Handle<CoinAnimator> self(this);
    const platform::Handle<GameObject> landed(coin);
    flight.OnComplete([self, landed] {
        if (self && landed) {
            self->ShakeDestination(*landed);
        }
    });
}

void CoinAnimator::CrowdSimulation() {
    CrowdStep(BeginBurst(), 0);
}

void CoinAnimator::CrowdStep(const std::shared_ptr<Burst>& burst, int index) {
    if (index < static_cast<int>(burst->coins.size())) {
        SpreadOverArea(Spawn(*burst, index));
        DelayedCall::After(*this, burst->wait, [this, burst, index] { CrowdStep(burst, index + 1); });
        return;
    }
    // A moment for the player to see the whole crowd before it flies off together.
    DelayedCall::After(*this, 1.0f, [this, burst] {
        for (const auto& coin : burst->coins) {
            if (coin) {
                Fly(*coin, 0.0f);
            }
        }
    });
}

void CoinAnimator::QueueSimulation() {
    QueueStep(BeginBurst(), 0);
}

void CoinAnimator::QueueStep(const std::shared_ptr<Burst>& burst, int index) {
    if (index >= static_cast<int>(burst->coins.size())) {
        return;
    }
    GameObject& coin = Spawn(*burst, index);
    coin.GetTransform().SetPosition(_origin->Position());
    Fly(coin, 0.0f);
    DelayedCall::After(*this, burst->wait, [this, burst, index] { QueueStep(burst, index + 1); });
}

void CoinAnimator::MixSimulation() {
    MixStep(BeginBurst(), 0);
}

void CoinAnimator::MixStep(const std::shared_ptr<Burst>& burst, int index) {
    if (index >= static_cast<int>(burst->coins.size())) {
        return;
    }
    GameObject& coin = Spawn(*burst, index);
    SpreadOverArea(coin);
    Fly(coin, burst->wait);
    DelayedCall::After(*this, burst->wait, [this, burst, index] { MixStep(burst, index + 1); });
}

void CoinAnimator::ShakeDestination(GameObject& obj) {
    obj.Destroy();
    std::erase_if(liveCoins_, [&obj](const auto& c) { return !c || c.Get() == &obj; });
    GameObject& target = _destination->GetGameObject();
    // Shakes that overlap would each settle back to a scale the one before had shaken, and the
    // destination would creep away from its size; a new shake restarts from the resting scale instead.
    if (shake_.IsActive()) {
        shake_.Kill();
        target.GetTransform().SetLocalScale(restScale_);
    } else {
        restScale_ = target.GetTransform().LocalScale();
    }
    const float seconds = _amount > 0 ? _delay / static_cast<float>(_amount) : 0.0f;
    shake_ = Tween::ShakeScale(target, _shakeAmount, seconds);
}

void CoinAnimator::Describe(platform::TypeBuilder<CoinAnimator>& type) {
    DescribeSingleton(type);
    type.Field<&CoinAnimator::_coinImagePrefab>("_coinImagePrefab")
        .Field<&CoinAnimator::_canvas>("_canvas")
        .Field<&CoinAnimator::_destination>("_destination")
        .Field<&CoinAnimator::_origin>("_origin")
        .Field<&CoinAnimator::_customArea>("_customArea")
        .Field<&CoinAnimator::_coinSprite>("_coinSprite")
        .Field<&CoinAnimator::_coinSimulationType>("_coinSimulationType")
        .Field<&CoinAnimator::_useCustomArea>("_useCustomArea")
        .Field<&CoinAnimator::_usePrefab>("_usePrefab")
        .Field<&CoinAnimator::_useDefaultSize>("_useDefaultSize")
        .Field<&CoinAnimator::_shouldBeInsideTheArea>("_shouldBeInsideTheArea")
        .Field<&CoinAnimator::_size>("_size")
        .Field<&CoinAnimator::_shakeAmount>("_shakeAmount")
        .Field<&CoinAnimator::_amount>("_amount")
        .Field<&CoinAnimator::_delay>("_delay")
        .Field<&CoinAnimator::_timeToReachDestination>("_timeToReachDestination")
        .Field<&CoinAnimator::_ignoreTimeScale>("_ignoreTimeScale")
        .Field<&CoinAnimator::Width>("Width")
        .Field<&CoinAnimator::Height>("Height")
        .Field<&CoinAnimator::_coinImage>("_coinImage")
        .Method<&CoinAnimator::AnimateCoins>("AnimateCoins");
}

} // namespace TARSEL
