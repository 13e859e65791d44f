// ConferenceSkirt: dresses the conference customer in the trousers or in the skirt the player picked at
// the entry.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/TypeBuilder.h"

class ConferenceSkirt : public platform::Component {
public:
    platform::Handle<platform::GameObject> pant;
    platform::Handle<platform::GameObject> skirt;

    static void Describe(platform::TypeBuilder<ConferenceSkirt>& type);

protected:
    void Start() override;
};
