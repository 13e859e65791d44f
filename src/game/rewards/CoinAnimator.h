// CoinAnimator: a burst of coin images on the UI that fly to a destination, which shakes as each lands.
//
// A burst spawns its coins one after another, spread at random over an area of the screen or at an
// origin point, and flies each to the destination; the coin is gone once it lands. The spawn pattern is
// the CoinSimulationType setting. The coin is the designer's template or an image made at set-up.
#pragma once

#include "game/core/Singleton.h"
#include "game/rewards/CoinSimulationType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/motion/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace TARSEL {

class CoinAnimator : public Singleton<CoinAnimator> {
public:
    platform::Handle<platform::GameObject> _coinImagePrefab;
    // Found at set-up when empty.
    platform::Handle<platform::Transform> _canvas;
    platform::Handle<platform::Transform> _destination;
    // Where every coin of a Linear burst starts.
    platform::Handle<platform::Transform> _origin;
    platform::Handle<platform::RectTransform> _customArea;
    platform::Sprite _coinSprite;
    CoinSimulationType _coinSimulationType = CoinSimulationType::Crowd;
    bool _useCustomArea = false;
    bool _usePrefab = false;
    // Size the generated coin from its picture instead of _size.
    bool _useDefaultSize = false;
    // Keeps whole coins inside the area by shrinking it half a coin each way.
    bool _shouldBeInsideTheArea = false;
    glm::vec2 _size{0.0f, 0.0f};
    glm::vec3 _shakeAmount{0.125f, 0.125f, 0.0f};
    int _amount = 10;
    // Seconds between two spawns.
    float _delay = 0.2f;
    float _timeToReachDestination = 0.2f;
    // Flights run on unscaled time; the waits between spawns never do.
    bool _ignoreTimeScale = false;
    // The spawn area, fixed at set-up.
    float Width = 0.0f;
    float Height = 0.0f;
    // The generated coin template.
    platform::Handle<platform::GameObject> _coinImage;

    // Starts one burst of the chosen pattern and returns at once; bursts may overlap.
    void AnimateCoins();
    // Seconds from AnimateCoins until the coins of a Crowd burst land.
    float Delay() const;
    // Seconds a burst spends spawning.
    float SpawnTimeDelay() const;
    float GetWidth() const { return Width; }
    float GetHeight() const { return Height; }
    // A coin has landed: it goes, and the destination shakes.
    void ShakeDestination(platform::GameObject& obj);

    static void Describe(platform::TypeBuilder<CoinAnimator>& type);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    // One running burst: its coin slots and what it spawns from, fixed when it starts.
    struct Burst {
        std::vector<platform::Handle<platform::GameObject>> coins;
        platform::Handle<platform::GameObject> coinTemplate;
        platform::Handle<platform::Transform> parent;
        float wait = 0.0f;
    };

    void CreateImagePrefab();
    void FindCanvasArea();
    float RandomX() const;
    float RandomY() const;
    // The size the area margin allows for, when none can be read from the coin itself.
    glm::vec2 CoinSize() const;

    void CrowdSimulation();
    void QueueSimulation();
    void MixSimulation();
    std::shared_ptr<Burst> BeginBurst();
    platform::GameObject& Spawn(Burst& burst, int index);
    void SpreadOverArea(platform::GameObject& coin) const;
    void Fly(platform::GameObject& coin, float startDelay);
    void CrowdStep(const std::shared_ptr<Burst>& burst, int index);
    void QueueStep(const std::shared_ptr<Burst>& burst, int index);
    void MixStep(const std::shared_ptr<Burst>& burst, int index);

    // Every coin spawned and not yet landed, so that none outlives the animator.
    std::vector<platform::Handle<platform::GameObject>> liveCoins_;
    // The destination's running shake and the scale it settles back to.
    platform::Tween shake_;
    glm::vec3 restScale_{1.0f};
};

} // namespace TARSEL
