// GirlEntry: dresses the customer for the current occasion when she first appears.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class GirlEntry : public platform::Component {
public:
    platform::Handle<platform::GameObject> weddingCloth;
    platform::Handle<platform::GameObject> weddingHair;
    platform::Handle<platform::GameObject> partyCloth;
    platform::Handle<platform::GameObject> spec;

    static void Describe(platform::TypeBuilder<GirlEntry>& type);

protected:
    void Start() override;
};
