// ConferenceSkirt: dresses the conference customer in the trousers or in the skirt the player picked at
// the entry.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"

class ConferenceSkirt : public platform::Component {
public:
    platform::Handle<platform::GameObject> pant;
    platform::Handle<platform::GameObject> skirt;

    static void Describe(platform::TypeBuilder<ConferenceSkirt>& type);

protected:
    void Start() override;
};
