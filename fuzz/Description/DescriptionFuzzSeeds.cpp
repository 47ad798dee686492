// The seed descriptions: each part of the format once, and the texts that once broke the reader
// (deep nesting, numbers beyond a double, repeated ids and path IDs).
#include "fuzz/Description/DescriptionFuzzSeeds.h"

// Collects named texts first and turns them into bytes at the end. The replay derives an input's
// damage from its name and its bytes, so renaming a seed or editing its text also changes the
// damaged copies that run with --mutations.
FuzzSeeds MakeDescriptionSeeds()
{
    // The field names of seed-every-kind match the type tree in DescriptionFuzzer.cpp, and the two
    // have to change together for each value to reach its kind. Some values sit on a limit:
    // 18446744073709551615 is the largest UInt64 and -128 the smallest SInt8. The path ID
    // 2147483648 is one above INT32_MAX, the highest number the fuzz entry accepts on an object
    // after numbering.
    std::vector<std::pair<std::string, std::string>> texts = {
        {"seed-minimal", R"({"file": "level1", "objects": []})"},
        {"seed-every-kind", R"({"file": "mainData", "output": "out/mainData", "objects": [
            {"id": "Hero", "class": "Thing", "pathID": 18, "fields": {
              "m_Name": "Hero", "m_Flag": true, "m_Layer": 3, "m_Big": 18446744073709551615, "m_Small": -128,
              "m_Weight": 2.5, "m_Nan": "NaN", "m_Far": "-Infinity", "m_Raw": {"hex": "c3a9ff"},
              "m_Bytes": {"base64": "AAEC/w=="}, "m_Numbers": [1, 2, 3],
              "m_Position": {"x": 1, "y": 2, "z": 3},
              "m_Parts": [{"m_Name": "arm", "m_Weight": 1}, {"m_Name": "leg"}],
              "m_Map": [{"first": "a", "second": 1}],
              "m_Self": "Hero", "m_Other": {"file": "level1", "id": "Eye"}, "m_External": {"file": "x", "pathID": 7},
              "m_None": null}},
            {"id": "Eye", "class": "Thing", "import": {"importer": "text", "path": "notes.txt"}}]})"},
        {"seed-duplicate-id", R"({"file": "level1", "objects": [{"id": "A", "class": "Thing"}, {"id": "A", "class": "Thing"}]})"},
        {"seed-duplicate-path-id",
         R"({"file": "level1", "objects": [{"id": "A", "class": "Thing", "pathID": 2}, {"id": "B", "class": "Thing", "pathID": 2}]})"},
        {"seed-huge-number", R"({"file": "level1", "objects": [{"id": "A", "class": "Thing", "fields": {"m_Layer": 1e999}}]})"},
        {"seed-huge-path-id", R"({"file": "level1", "objects": [{"id": "A", "class": "Thing", "pathID": 2147483648}]})"},
        {"seed-unsafe-output", R"({"file": "level1", "output": "../../etc/x", "objects": []})"},
        {"seed-unknown-key", R"({"file": "level1", "objects": [{"id": "A", "class": "Thing", "colour": 1}]})"},
        {"seed-not-json", "{\"file\": \"level1\", \"objects\": [\x01"},
        {"seed-template-use", R"({"file": "level1", "templates": ["absent.json"], "objects": [
            {"use": "Crate", "id": "A", "with": {"label": "x"}, "parent": "T", "set": {"Lid": {"m_Name": "y"}},
             "at": [{"x": 1, "y": 0, "z": 0}]}]})"},
        {"seed-use-without-templates", R"({"file": "level1", "objects": [{"use": "Crate", "id": "A"}]})"},
        {"seed-script-folder", R"({"file": "sharedassets0.assets", "objects": [
            {"scriptFolder": "absent-folder", "assembly": "Assembly-CSharp.dll"}]})"},
    };
    // The brackets balance and the tail closes fields, object, list and root, so the text is
    // well-formed JSON and its depth is the only unusual thing about its syntax. These texts are
    // appended apart from the list because they are built at run time.
    texts.push_back({"seed-deep-field", R"({"file": "level1", "objects": [{"id": "A", "class": "Thing", "fields": {"m_Name": )" +
                                            std::string(100000, '[') + std::string(100000, ']') + "}}]}"});
    // Unlike the brackets above, braces nested directly have no keys, so this is not valid JSON at
    // any depth above one. It tests how the reader gives up while many objects are open.
    texts.push_back({"seed-deep-objects", "{\"file\": \"level1\", \"objects\": " + std::string(100000, '{') +
                                              std::string(100000, '}') + "}"});
    // Just inside the nesting limit: parsed, then refused by the field's type.
    texts.push_back({"seed-nested-within-the-limit", R"({"file": "level1", "objects": [{"id": "A", "class": "Thing", "fields": {"m_Parts": )" +
                                                         std::string(250, '[') + std::string(250, ']') + "}}]}"});
    FuzzSeeds seeds;
    // The bytes are the text alone, without a terminating zero, since the entry receives a pointer
    // and a size.
    for (const auto& [name, text] : texts)
        seeds.emplace_back(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    return seeds;
}
