// The parts' field tables drive the scene-file form: every field of every part survives a write and a read,
// the writer writes every key, and the key check knows exactly the tables' keys.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include "platform/internal/part_fields.h"
#include "platform/internal/field_value.h"
#include "platform/particles.h"
#include "platform/internal/scene_data.h"
#include "support/game.h"

using namespace sj;
using namespace sj::test;
using nlohmann::json;

namespace {

// Gives every field of `part` a value unlike its default: numbers and names from the field's place, flags
// turned over, enums their last name, references and binding targets `target`.
template <class P> void setEveryField(P& part, std::span<const PartField<P>> fields, SceneObject& target) {
    // Counted from 1 and raised before use, so the first int field gets 43 and the second 46.
    // Values that differ by place let a mix-up of two fields of one type show. A binding's own
    // fields start again from 1.
    int i = 0;
    for (const PartField<P>& field : fields) {
        ++i;
        // Some fields have a companion flag for whether a value was given; it is raised along with
        // the value so the two agree.
        if (field.given) part.*field.given = true;
        withValue(part, field, [&](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) v = 40 + 3 * i;
            else if constexpr (std::is_same_v<T, float>) v = 0.07f * float(i) + 0.011f;   // within a fill's range
            else if constexpr (std::is_same_v<T, bool>) v = !v;
            else if constexpr (std::is_same_v<T, std::string>) v = std::string("x-") + field.key;
            else if constexpr (std::is_same_v<T, Vec2>) v = {float(i), -0.5f * float(i)};
            else if constexpr (std::is_same_v<T, Color>) v = {0.1f, 0.02f * float(i), 0.3f, 0.4f};
            else if constexpr (std::is_same_v<T, EnumValue>) v.index = int(field.names.size()) - 1;
            else if constexpr (std::is_same_v<T, ObjRef>) v = &target;
            else if constexpr (std::is_same_v<T, Binding>) setEveryField(v, fieldsOf<Binding>(), target);
            else if constexpr (std::is_same_v<T, std::vector<std::string>>) v = {std::string("x-") + field.key, "y"};
            else if constexpr (std::is_same_v<T, std::vector<Color>>) v = {{0.5f, 0.25f, 0.125f, 1}, {1, 1, 0, 0.5f}};
            else static_assert(!sizeof(T), "a field type the test does not set");
        });
    }
}

// The fields whose values differ between `a` and `b`, by key (a binding's as "key.field").
template <class P> std::vector<std::string> differing(const P& a, const P& b, std::span<const PartField<P>> fields) {
    std::vector<std::string> out;
    for (const PartField<P>& field : fields) {
        withValue(a, field, [&](const auto& va) {
            withValue(b, field, [&](const auto& vb) {
                using T = std::decay_t<decltype(va)>;
                // Both lambdas are compiled for every pairing of field types, though one field has
                // the same type in both parts. This check drops the mixed pairs, whose comparison
                // might not compile.
                if constexpr (std::is_same_v<T, std::decay_t<decltype(vb)>>) {
                    if constexpr (std::is_same_v<T, Binding>) {
                        for (const std::string& k : differing(va, vb, fieldsOf<Binding>())) out.push_back(std::string(field.key) + "." + k);
                        // The walk over the table compares values and passes over the flags that
                        // say whether they were given, so this one is compared by itself.
                        if (va.hasArg != vb.hasArg) out.push_back(std::string(field.key) + ".hasArg");
                    } else if constexpr (std::is_same_v<T, EnumValue>) {
                        if (va.index != vb.index) out.push_back(field.key);
                    } else if constexpr (std::is_same_v<T, ObjRef>) {
                        if (va.id() != vb.id()) out.push_back(field.key);
                    } else if (!(va == vb)) {
                        // Floats are compared exactly, so a value that lost precision on its way
                        // through the JSON is listed as different.
                        out.push_back(field.key);
                    }
                }
            });
        });
    }
    return out;
}

// Writes one field of a fresh part, as a one-element table, and gives the text of an object with
// that single key. References come out as null.
template <class P> std::string defaultWritten(const PartField<P>& field) {
    json d = writeFields(P{}, std::span<const PartField<P>>(&field, 1), [](ObjRef) { return json(); });
    return d.dump();
}

} // namespace

TEST(PartFields, EveryFieldOfEveryPartSurvivesAWriteAndARead) {
    Game game({});
    World& world = game.engine().world();
    SceneObject& target = world.createObject("target");
    SceneObject& original = world.createObject("original");
    // Adding each kind of part to one object lets a single write and read cover them all.
    forEachPart([&](const auto& kind) { setEveryField(kind.add(original), kind.fields, target); });
    RefWriter writeRef = [](ObjRef r) { return r.get() ? refTo(r->name()) : json(); };
    // References are written by name and looked up by name, so "target" has to stay the name of
    // just one object in this world.
    RefReader readRef = [&](const json& j) { return ObjRef(world.find(refId(j).value_or(""))); };

    json data = writeParts(original, writeRef);
    SceneObject& copy = world.createObject("copy");
    readParts(copy, data, "the round trip");
    // Bindings are read in a second pass because only this call is given the reader for
    // references. The parts that hold them must exist by then, so readParts comes first.
    readBindings(copy, data, readRef, "the round trip");

    forEachPart([&](const auto& kind) {
        SCOPED_TRACE(kind.key);
        // Inside the lambda a failed ASSERT ends the check of this part only, and the remaining
        // kinds are still checked.
        ASSERT_TRUE(kind.find(copy)) << "the part was not read";
        ASSERT_TRUE(data[kind.key].is_object());
        for (const auto& field : kind.fields) {
            EXPECT_TRUE(data[kind.key].contains(field.key)) << field.key << " is not written";
            // The value is wrapped under its key to match the form defaultWritten gives. Equal
            // texts would mean setEveryField had left the field at its default.
            EXPECT_NE(json({{field.key, data[kind.key][field.key]}}).dump(), defaultWritten(field))
                << field.key << " was written as its default, so the round trip would not show it lost";
        }
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the keys that differ.
        EXPECT_EQ(differing(*kind.find(original), *kind.find(copy), kind.fields), std::vector<std::string>{});
    });
}

TEST(PartFields, AParticleEmitterSurvivesAWriteAndARead) {
    Game game({});
    SceneObject& unused = game.engine().world().createObject("unused");
    ParticleEmitter original;
    setEveryField(original, fieldsOf<ParticleEmitter>(), unused);
    json data;
    FieldCodec<ParticleEmitter>::write(original, FieldValue(data), {});
    ParticleEmitter copy;
    // Reading through a const view cannot add keys to the data, so the loop at the end sees only
    // what the writer put there.
    FieldCodec<ParticleEmitter>::read(copy, FieldValue(std::as_const(data)), {});
    EXPECT_EQ(differing(original, copy, fieldsOf<ParticleEmitter>()), std::vector<std::string>{});
    for (const auto& field : fieldsOf<ParticleEmitter>()) EXPECT_TRUE(data.contains(field.key)) << field.key;
}

// The key check accepts every key of a part's table (and of a binding's) and reports any other, so a key left
// out of its table is one the loader says it skipped.
TEST(PartFields, TheKeyCheckKnowsExactlyTheTablesKeys) {
    // The object's own "name" belongs to no part, and it must not be reported either.
    json object = {{"name", "checked"}};
    std::set<std::string> stray;
    forEachPart([&](const auto& kind) {
        json part = json::object();
        for (const auto& field : kind.fields) {
            // Null stands in for every value, since the check is about keys alone.
            if (field.use != FieldUse::Binding) { part[field.key] = nullptr; continue; }
            // Each binding carries a stray key of its own, which shows that the check goes down
            // into bindings and reports the full path: part, field, key.
            json binding = {{"notABindingKey", 1}};
            for (const auto& b : fieldsOf<Binding>()) binding[b.key] = nullptr;
            part[field.key] = binding;
            stray.insert(std::string(kind.key) + "." + field.key + ".notABindingKey");
        }
        part["notAKey"] = 0;
        stray.insert(std::string(kind.key) + ".notAKey");
        object[kind.key] = part;
    });
    std::set<std::string> reported;
    reportUnknownKeys(object, [&](const std::string& key) { reported.insert(key); });
    EXPECT_EQ(reported, stray);
    // The count guards against tables that come back empty, where both sets would match with
    // nothing checked. A new part or binding field has to be added to it.
    EXPECT_EQ(reported.size(), 6u + 5u) << "six parts and the control's five bindings";
}

// Values the tables read by name: an unknown name keeps the default and says what the names are.
TEST(PartFields, AnEnumFieldReadsItsNamesAndLogsAnyOther) {
    expectLog("Bad value for ui.fillMethod on named in scene names: want one of \"horizontal\", \"radial\", not \"round\"");
    Game game({});
    World& world = game.engine().world();
    SceneObject& radial = world.createObject("named");
    // Radial is not the default, as the second object shows, so finding it here proves the name
    // was read.
    readParts(radial, json::parse(R"({"ui": {"kind": "toggle", "fillMethod": "radial"}, "collider": {"shape": "circle"},
                                     "body": {"type": "static"}})"), "scene names");
    EXPECT_EQ(radial.control()->kind, ControlKind::Toggle);
    EXPECT_EQ(radial.control()->fillMethod, FillMethod::Radial);
    EXPECT_EQ(radial.collider()->shape, ColliderShape::Circle);
    EXPECT_EQ(radial.body()->type, BodyType::Static);
    SceneObject& odd = world.createObject("named");
    // Only the unknown name is passed over: "text" in the same part still takes effect, and it
    // turns raycast off although the data has no such key.
    readParts(odd, json::parse(R"({"ui": {"kind": "text", "fillMethod": "round"}})"), "scene names");
    EXPECT_EQ(odd.control()->fillMethod, FillMethod::Horizontal);
    EXPECT_FALSE(odd.control()->raycast) << "a text control lets presses through unless told otherwise";
    EXPECT_TRUE(game.logged("want one of \"horizontal\", \"radial\""));
}
