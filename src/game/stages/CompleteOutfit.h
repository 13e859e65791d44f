// CompleteOutfit: the outfit reveal, the last stage of an order. It shows the scene of the order's
// occasion and hides the others; that scene plays the outcome and ends the order.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"

#include <vector>

class CompleteOutfit : public platform::Component {
public:
    // One occasion scene root per OccasionType value, in value order.
    std::vector<platform::Handle<platform::GameObject>> stages;

    static void Describe(platform::TypeBuilder<CompleteOutfit>& type);

protected:
    void Start() override;

private:
    // The entry of `stages` to show for the order's occasion.
    int SceneIndex() const;
};
