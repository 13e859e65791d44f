/*
 * Ties the engine's types and their enum values to the text names that scene files use.
 * RegisterEngineTypes is the one entry point: it runs the world group, the animation group, four
 * single registrations and then the UI group. Each call pairs a C++ type with a hand-written
 * string, and an enum call also pairs strings with its values. Nested enums and nested part types
 * are registered ahead of the type that contains them. No state is kept here; what is registered
 * lives behind RegisterType and RegisterEnum.
 */
#include "platform/engine/EngineTypes.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeBuilder.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/Adjust.h"
#include "platform/ui/ActiveToggle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Cameras, effects and physics.
void RegisterWorldTypes() {
    // The string is not derived from the C++ identifier. Renaming the class leaves the registered
    // name as it was, while editing the string changes the name that scene files must use.
    RegisterType<Camera>("Camera");
    RegisterType<BlurEffect>("BlurEffect");
    // BlurSource has no header of its own in the include list. Its declaration arrives through one
    // of the others, so dropping an include that looks unneeded can break this line.
    RegisterType<BlurSource>("BlurSource");
    // A nested enum is named with a dot where C++ writes two colons. The pairs are the link
    // between text and value: a shape added to the C++ enum has no name here until it gets a pair,
    // and the compiler does not point that out.
    RegisterEnum<ParticleEffect::Shape>("ParticleEffect.Shape",
                                        {{"Square", ParticleEffect::Shape::Square},
                                         {"Confetti", ParticleEffect::Shape::Confetti},
                                         {"Heart", ParticleEffect::Shape::Heart},
                                         {"Drop", ParticleEffect::Shape::Drop},
                                         {"Puff", ParticleEffect::Shape::Puff},
                                         {"Star", ParticleEffect::Shape::Star},
                                         {"Smiley", ParticleEffect::Shape::Smiley},
                                         {"Frown", ParticleEffect::Shape::Frown},
                                         {"Laugh", ParticleEffect::Shape::Laugh},
                                         {"Anger", ParticleEffect::Shape::Anger},
                                         {"Speck", ParticleEffect::Shape::Speck}});
    RegisterType<ParticleEffect>("ParticleEffect");
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<BoxCollider>("BoxCollider");
    // Each axis is paired by enumerator and not by a written number, so "Y" stays with
    // Direction::Y even if the enum's integers change.
    RegisterEnum<CapsuleCollider::Direction>("CapsuleCollider.Direction",
                                             {{"X", CapsuleCollider::Direction::X},
                                              {"Y", CapsuleCollider::Direction::Y},
                                              {"Z", CapsuleCollider::Direction::Z}});
    RegisterType<CapsuleCollider>("CapsuleCollider");
}

// Goes from the parts to the whole. The property enum and Track come before AnimationClip; the
// parameter and condition enums, then Parameter, Condition, Transition, State and Layer, come
// before AnimatorController. The types that do the animating in a scene follow their data.
void RegisterAnimationTypes() {
    RegisterEnum<AnimationClip::Property>("AnimationClip.Property",
                                          {{"LocalPosition", AnimationClip::Property::LocalPosition},
                                           {"LocalRotation", AnimationClip::Property::LocalRotation},
                                           {"LocalScale", AnimationClip::Property::LocalScale},
                                           {"BlendShape", AnimationClip::Property::BlendShape}});
    RegisterType<AnimationClip::Track>("AnimationClip.Track");
    RegisterType<AnimationClip>("AnimationClip");
    RegisterEnum<AnimatorController::ParameterType>(
        "AnimatorController.ParameterType", {{"Float", AnimatorController::ParameterType::Float},
                                             {"Int", AnimatorController::ParameterType::Int},
                                             {"Bool", AnimatorController::ParameterType::Bool},
                                             {"Trigger", AnimatorController::ParameterType::Trigger}});
    // The spellings are uneven, "Equals" but "NotEqual", and follow the enumerators. Evening them
    // out here would change the registered names under existing scene files.
    RegisterEnum<AnimatorController::ConditionMode>(
        "AnimatorController.ConditionMode", {{"If", AnimatorController::ConditionMode::If},
                                             {"IfNot", AnimatorController::ConditionMode::IfNot},
                                             {"Greater", AnimatorController::ConditionMode::Greater},
                                             {"Less", AnimatorController::ConditionMode::Less},
                                             {"Equals", AnimatorController::ConditionMode::Equals},
                                             {"NotEqual", AnimatorController::ConditionMode::NotEqual}});
    // These parts carry the outer class in their names, so "AnimatorController.State" leaves the
    // short name "State" free for another type.
    RegisterType<AnimatorController::Parameter>("AnimatorController.Parameter");
    RegisterType<AnimatorController::Condition>("AnimatorController.Condition");
    RegisterType<AnimatorController::Transition>("AnimatorController.Transition");
    RegisterType<AnimatorController::State>("AnimatorController.State");
    RegisterType<AnimatorController::Layer>("AnimatorController.Layer");
    RegisterType<AnimatorController>("AnimatorController");
    // Engine::Frame advances Animator and then SimpleAnimation in passes of their own after every
    // Update. That order is set there and does not depend on the order of these lines.
    RegisterType<Animator>("Animator");
    RegisterType<SimpleAnimation>("SimpleAnimation");
    RegisterType<SkinnedMesh>("SkinnedMesh");
}

// The enums here sit at namespace scope, so their names have no dotted prefix. Each one is
// registered just ahead of the UI types it is grouped with.
void RegisterUiTypes() {
    // The choice matters for input: PointerRouter looks for UI targets only under
    // ScreenSpaceOverlay root canvases, so graphics under a WorldSpace root are not hit that way.
    RegisterEnum<CanvasRenderMode>("CanvasRenderMode",
                                   {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                    {"WorldSpace", CanvasRenderMode::WorldSpace}});
    RegisterEnum<CanvasScaleMode>("CanvasScaleMode",
                                  {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    RegisterType<Canvas>("Canvas");
    RegisterType<RectTransform>("RectTransform");
    RegisterEnum<ImageType>(
        "ImageType",
        {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}, {"Sliced", ImageType::Sliced}});
    RegisterEnum<FillMethod>("FillMethod",
                             {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    RegisterType<Sprite>("Sprite");
    RegisterType<Image>("Image");
    // The nine names form a grid of three rows by three columns, with the vertical part first:
    // "MiddleLeft" is the middle row at the left edge.
    RegisterEnum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                  {"UpperCenter", TextAlignment::UpperCenter},
                                                  {"UpperRight", TextAlignment::UpperRight},
                                                  {"MiddleLeft", TextAlignment::MiddleLeft},
                                                  {"MiddleCenter", TextAlignment::MiddleCenter},
                                                  {"MiddleRight", TextAlignment::MiddleRight},
                                                  {"LowerLeft", TextAlignment::LowerLeft},
                                                  {"LowerCenter", TextAlignment::LowerCenter},
                                                  {"LowerRight", TextAlignment::LowerRight}});
    RegisterType<Text>("Text");
    RegisterType<Button>("Button");
    RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                      {"RightToLeft", SliderDirection::RightToLeft},
                                                      {"BottomToTop", SliderDirection::BottomToTop},
                                                      {"TopToBottom", SliderDirection::TopToBottom}});
    RegisterType<Slider>("Slider");
    RegisterEnum<InputContentType>("InputContentType", {{"Standard", InputContentType::Standard},
                                                        {"Password", InputContentType::Password}});
    RegisterType<InputField>("InputField");
    // TouchPad's header lies with the input code, but it is registered among the UI types.
    // PointerRouter treats it like Button and PressArea, as a component that can take a press on a
    // UI object.
    RegisterType<TouchPad>("TouchPad");
    RegisterType<Adjust>("Adjust");
    RegisterType<PressArea>("PressArea");
    RegisterType<ActiveToggle>("ActiveToggle");
}

} // namespace

// In the order the types have always been registered in.
void RegisterEngineTypes() {
    RegisterWorldTypes();
    RegisterAnimationTypes();
    // These four stand outside the groups to hold their place in the order. Moving MeshRenderer
    // into RegisterWorldTypes, for example, would register it before AnimationClip instead of
    // after SkinnedMesh.
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<LineRenderer>("LineRenderer");
    RegisterType<PathComponent>("PathComponent");
    RegisterType<AudioSource>("AudioSource");
    RegisterUiTypes();
}

} // namespace platform
