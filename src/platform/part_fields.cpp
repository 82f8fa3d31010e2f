// The field tables of the engine parts, a control's bindings and particle emitters, in the order the scene-file
// form writes them. Each line: key, member, what its value is, whether it is drawn, then what the use needs.
#include "platform/internal/part_fields.h"
#include "platform/object.h"
#include "platform/particles.h"

namespace sj {
namespace {
using enum FieldUse;
// Names the fourth value of a row, so that a table line says drawn instead of a bare true. Rows
// that need a later value but are not drawn write false in its place, as shape, raycast and arg
// do.
constexpr bool drawn = true;

// Left without a body on purpose: only the pointer-to-member form below can be used, so enumOf
// with anything else does not compile.
template <class M> struct MemberOf;
// Takes a member pointer's type apart. For &Body::type, which is a BodyType Body::*, Part is Body
// and Type is BodyType, so enumOf needs only the member itself.
template <class P, class T> struct MemberOf<T P::*> { using Part = P; using Type = T; };

// The access of an enum member through its place in the names.
template <auto M> constexpr EnumAccess<typename MemberOf<decltype(M)>::Part> enumOf() {
    using P = typename MemberOf<decltype(M)>::Part;
    using E = typename MemberOf<decltype(M)>::Type;
    // M is a template argument, so neither lambda captures anything. An enum travels as its
    // number: BodyType::Kinematic reads as 1, which is "kinematic" in kBodyTypes. The way back is
    // a bare cast with no range check, so the number must already be a valid place in the names.
    return {[](const P& p) { return static_cast<int>(p.*M); }, [](P& p, int v) { p.*M = static_cast<E>(v); }};
}

// In these lists a name's place is the enumerator's number, so each list must keep the order of
// its enum: Box is 0 and "box" comes first. An enumerator added in the middle of an enum needs its
// name at the same place here, or the later names shift to the wrong values.
constexpr const char* kShapes[] = {"box", "circle"};
constexpr const char* kBodyTypes[] = {"dynamic", "kinematic", "static"};
constexpr const char* kControlKinds[] = {"image", "button", "toggle", "text", "hold"};
constexpr const char* kFillMethods[] = {"horizontal", "radial"};
constexpr const char* kWhen[] = {"any", "on", "off"};

// The image row carries a condition besides its value: it holds only while the sprite is enabled.
const PartField<Sprite> kSprite[] = {
    {"image", &Sprite::image, Image, drawn, {}, [](const Sprite& s) { return s.enabled; }},
    {"ppu", &Sprite::ppu, Plain, drawn},
    {"order", &Sprite::order, Plain, drawn},
    {"color", &Sprite::color, Plain, drawn},
    {"enabled", &Sprite::enabled, Plain, drawn},
};

// Size and radius both have rows whatever the shape, though a box uses only the first and a circle
// only the second. The owner has no row: it is a link to the live object, not data.
const PartField<Collider> kCollider[] = {
    {"shape", enumOf<&Collider::shape>(), Enum, false, kShapes},
    {"size", &Collider::size},
    {"radius", &Collider::radius},
    {"offset", &Collider::offset},
    {"trigger", &Collider::trigger},
    {"enabled", &Collider::enabled},
};

// Velocity and pendingImpulse have no rows because they are the simulation's running state, not
// part of what a scene describes.
const PartField<Body> kBody[] = {
    {"type", enumOf<&Body::type>(), Enum, false, kBodyTypes},
    {"gravityScale", &Body::gravityScale},
    {"bounce", &Body::bounce},
    {"friction", &Body::friction},
    {"bounceThreshold", &Body::bounceThreshold},
    {"mass", &Body::mass},
};

// Only the settings are listed. The play count, the mixer channel and startedOnce change while the
// game runs and stay out of the data.
const PartField<AudioSource> kAudio[] = {
    {"clip", &AudioSource::clip, Clip},
    {"loop", &AudioSource::loop},
    {"mute", &AudioSource::mute},
    {"volume", &AudioSource::volume},
    {"playOnStart", &AudioSource::playOnStart},
    {"stream", &AudioSource::stream},
};

// The size is half the visible height, so the default of 4 shows 8 world units from top to bottom.
const PartField<CameraPart> kCamera[] = {
    {"size", &CameraPart::size, Plain, drawn},
    {"background", &CameraPart::background, Plain, drawn},
};

// Two rows do more than reach a member. Fill is read straight from its member but written through
// setFill, so a loaded value takes the same path as one set by code. The raycast row's function
// works its value out from the kind, so the kind has to be set before it runs. The onImage
// condition holds only for a toggle that is on.
const PartField<Control> kControl[] = {
    {"kind", enumOf<&Control::kind>(), Enum, drawn, kControlKinds},
    {"anchor", &Control::anchor, Plain, drawn},
    {"size", &Control::size, Plain, drawn},
    {"fillsScreen", &Control::fillsScreen, Plain, drawn},
    {"image", &Control::image, Image, drawn},
    {"color", &Control::color, Plain, drawn},
    {"fill", FloatAccess<Control>{&Control::fill, &Control::setFill}, Plain, drawn},
    {"fillMethod", enumOf<&Control::fillMethod>(), Enum, drawn, kFillMethods},
    {"text", &Control::text, Plain, drawn},
    {"fontSize", &Control::fontSize, Plain, drawn},
    {"textColor", &Control::textColor, Plain, drawn},
    {"interactable", &Control::interactable, Plain, drawn},
    {"enabled", &Control::enabled},
    // A text control lets presses through to what lies below unless its data says otherwise.
    {"raycast", &Control::raycast, Plain, false, {}, nullptr, nullptr, [](Control& c) { c.raycast = c.kind != ControlKind::Text; }},
    {"isOn", &Control::isOn, Plain, drawn},
    {"onImage", &Control::onImage, Image, drawn, {}, [](const Control& c) { return c.kind == ControlKind::Toggle && c.isOn; }},
    {"group", &Control::group},
    {"onClick", &Control::onClick, Binding},
    {"onPress", &Control::onPress, Binding},
    {"onRelease", &Control::onRelease, Binding},
    {"onValueChanged", &Control::onValueChanged, Binding},
    {"onDrag", &Control::onDrag, Binding},
};

// `Binding` below is the field use; the binding itself is sj::Binding.
const PartField<sj::Binding> kBinding[] = {
    {"target", &sj::Binding::target, Ref},
    {"component", &sj::Binding::component},
    {"method", &sj::Binding::method},
    {"arg", &sj::Binding::arg, Plain, false, {}, nullptr, &sj::Binding::hasArg},
    {"when", enumOf<&sj::Binding::when>(), Enum, false, kWhen},
};

// The emitter codecs in particles.cpp read and write through this table alone, so a new
// ParticleEmitter member stays out of scene data until it has a row here. The rows hold no limits;
// the range of count is checked by the codec after reading.
const PartField<ParticleEmitter> kEmitter[] = {
    {"images", &ParticleEmitter::images, Image},
    {"colours", &ParticleEmitter::colours},
    {"count", &ParticleEmitter::count},
    {"delay", &ParticleEmitter::delay},
    {"emitSeconds", &ParticleEmitter::emitSeconds},
    {"at", &ParticleEmitter::at},
    {"arcRadius", &ParticleEmitter::arcRadius},
    {"arcFrom", &ParticleEmitter::arcFrom},
    {"arcTo", &ParticleEmitter::arcTo},
    {"alongArc", &ParticleEmitter::alongArc},
    {"faceFlight", &ParticleEmitter::faceFlight},
    {"directionMin", &ParticleEmitter::directionMin},
    {"directionMax", &ParticleEmitter::directionMax},
    {"speedMin", &ParticleEmitter::speedMin},
    {"speedMax", &ParticleEmitter::speedMax},
    {"gravity", &ParticleEmitter::gravity},
    {"drag", &ParticleEmitter::drag},
    {"spinMin", &ParticleEmitter::spinMin},
    {"spinMax", &ParticleEmitter::spinMax},
    {"sizeMin", &ParticleEmitter::sizeMin},
    {"sizeMax", &ParticleEmitter::sizeMax},
    {"lifeMin", &ParticleEmitter::lifeMin},
    {"lifeMax", &ParticleEmitter::lifeMax},
    {"popSeconds", &ParticleEmitter::popSeconds},
    {"fadeSeconds", &ParticleEmitter::fadeSeconds},
    {"twinkle", &ParticleEmitter::twinkle},
    {"mirrored", &ParticleEmitter::mirrored},
    {"order", &ParticleEmitter::order},
};

// Find and Add are template arguments rather than parameters, so the lambdas below can call them
// without capturing. The fields are held as a span, which is why the tables must be constants that
// live as long as the program.
template <class P, P* (SceneObject::*Find)(), P& (SceneObject::*Add)()>
PartKind<P> kindOf(const char* key, std::span<const PartField<P>> fields) {
    // The first function gives null when the object lacks the part. The second makes one, and for
    // the parts whose add function is an emplace in object.h it replaces an existing part with a
    // fresh default one, so look with the first before calling the second.
    return {key, [](SceneObject& o) { return (o.*Find)(); }, [](SceneObject& o) -> P& { return (o.*Add)(); }, fields};
}
} // namespace

// Each use defines partKind for one part type. The kind is a function static: built on the first
// call and the same object on every later one, so callers may keep the reference.
#define SJ_PART_KIND(P, key, fields, find, add)                                                      \
    template <> const PartKind<P>& partKind<P>() {                                                     \
        static const PartKind<P> kind = kindOf<P, &SceneObject::find, &SceneObject::add>(key, fields); \
        return kind;                                                                                   \
    }
// The key is the part's name in the data and need not match the type: a Control goes under "ui".
SJ_PART_KIND(Sprite, "sprite", kSprite, sprite, addSprite)
SJ_PART_KIND(Collider, "collider", kCollider, collider, addCollider)
SJ_PART_KIND(Body, "body", kBody, body, addBody)
SJ_PART_KIND(AudioSource, "audio", kAudio, audio, addAudio)
SJ_PART_KIND(CameraPart, "camera", kCamera, camera, addCamera)
SJ_PART_KIND(Control, "ui", kControl, control, addControl)
#undef SJ_PART_KIND
template <> std::span<const PartField<sj::Binding>> fieldsOf<sj::Binding>() { return kBinding; }
// An emitter is not a part of an object, so it has no find or add functions and only its field
// table is given out.
template <> std::span<const PartField<ParticleEmitter>> fieldsOf<ParticleEmitter>() { return kEmitter; }

} // namespace sj
