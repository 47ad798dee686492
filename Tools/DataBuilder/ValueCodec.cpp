// Walks a type tree over serialized bytes to make JSON values, and back; merges described fields.
#include "Tools/DataBuilder/ValueCodec.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

// The decoder copies file bytes straight into native integers and floats, and copies short
// integers into the low bytes of a 64-bit one. Both give the right value only on a little-endian
// machine.
static_assert(std::endian::native == std::endian::little, "serialized files are little-endian");

namespace DataBuilder
{
namespace
{
struct LeafInfo
{
    const char* name;
    FieldKind kind;
    int size;
};

// Every primitive type name the codec knows, with its kind and stored size in bytes. Several names
// are aliases of one form ("int" and "SInt32"). A childless type that is not listed here is
// classified as unsupported, and both decoding and encoding fail on it.
const LeafInfo kLeaves[] = {
    {"bool", FieldKind::kBool, 1},
    {"SInt8", FieldKind::kSigned, 1},
    {"char", FieldKind::kSigned, 1},
    {"UInt8", FieldKind::kUnsigned, 1},
    {"SInt16", FieldKind::kSigned, 2},
    {"short", FieldKind::kSigned, 2},
    {"UInt16", FieldKind::kUnsigned, 2},
    {"unsigned short", FieldKind::kUnsigned, 2},
    {"int", FieldKind::kSigned, 4},
    {"SInt32", FieldKind::kSigned, 4},
    {"UInt32", FieldKind::kUnsigned, 4},
    {"unsigned int", FieldKind::kUnsigned, 4},
    {"SInt64", FieldKind::kSigned, 8},
    {"long long", FieldKind::kSigned, 8},
    {"UInt64", FieldKind::kUnsigned, 8},
    {"unsigned long long", FieldKind::kUnsigned, 8},
    {"float", FieldKind::kFloat, 4},
    {"double", FieldKind::kDouble, 8},
};

const LeafInfo* FindLeaf(const std::string& type)
{
    for (const LeafInfo& leaf : kLeaves)
        if (type == leaf.name)
            return &leaf;
    return nullptr;
}

// Bit of a field's metaFlag that lets an integer field be described with true or false;
// EncodeInteger turns these into 1 and 0. Without the bit, a boolean given for an integer is an
// error.
constexpr int kTreatIntegerValueAsBooleanFlag = 1 << 11;

// Tells which arrays may be written as one base64 string instead of a list of numbers. "bool" is
// one byte as well but stays out, so arrays of it remain lists.
bool IsByteElement(const FieldType& element)
{
    return element.children.empty() && (element.type == "UInt8" || element.type == "SInt8" || element.type == "char");
}

const char* JsonTypeName(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "true/false";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number with a fraction";
    default: return "an integer";
    }
}

std::string Expected(const char* what, const Json& got)
{
    return std::string("expected ") + what + ", got " + JsonTypeName(got);
}

// Halfway between the largest float and 2^128: from here on a double rounds to an infinite float.
const double kFloatRoundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

// A not-a-number keeps its sign ("-NaN" for the one C#'s float.NaN is), so that a default read and
// written again gives the same bytes.
Json FloatToJson(float f)
{
    // JSON has no number for not-a-number or the infinities, so they travel as strings;
    // JsonToDouble takes the same four spellings back.
    if (std::isnan(f))
        return std::signbit(f) ? "-NaN" : "NaN";
    if (std::isinf(f))
        return f > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal that reads back as this float, so dumps stay readable ("0.1", not
    // "0.10000000149011612") and exact.
    char buffer[64];
    // to_chars writes no terminator, so one byte of the buffer is held back for the zero that
    // strtod needs.
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer) - 1, f);
    *r.ptr = 0;
    double d = std::strtod(buffer, nullptr);
    // If going through the decimal text did not lead back to the same float, the plain widened
    // value is used, which is exact though longer to print.
    if (static_cast<float>(d) != f)
        d = f;
    return d;
}

Json DoubleToJson(double d)
{
    if (std::isnan(d))
        return std::signbit(d) ? "-NaN" : "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    return d;
}

// Accepts any JSON number, integers included, and the four strings FloatToJson and DoubleToJson
// produce. The message goes into a bare string because the path is known only to the caller, which
// adds it.
bool JsonToDouble(const Json& value, double& out, std::string& error)
{
    if (value.is_number())
    {
        out = value.get<double>();
        return true;
    }
    if (value.is_string())
    {
        const std::string& s = value.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "-NaN")
            out = -std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<double>::infinity();
        else
        {
            error = "expected a number, got the string \"" + s + "\"";
            return false;
        }
        return true;
    }
    error = Expected("a number", value);
    return false;
}

std::string HexOf(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned so that a byte such as 0xE9 shifts to 14 and indexes 'e'; as a
    // signed char it could give a negative index.
    for (unsigned char c : bytes)
    {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

// Inverse of HexOf: two characters make one byte, so an odd length is refused at once. An empty
// string gives no bytes and succeeds. After a failure out may hold the bytes converted so far.
bool BytesOfHex(const std::string& hex, std::string& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        int value = 0;
        std::from_chars_result r = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // The end pointer is checked as well as the error code, because from_chars stops quietly
        // at the first character it cannot use: for "4g" it reports success after the '4'.
        if (r.ec != std::errc() || r.ptr != hex.data() + i + 2)
            return false;
        out.push_back(static_cast<char>(value));
    }
    return true;
}

// Byte cursor over one object's bytes; every read is bounds-checked.
class Reader
{
public:
    // The offset is held by reference, so the caller sees how far reading got; DecodeObject relies
    // on that to find leftover bytes. It must not start beyond size, or the subtraction in Left
    // would wrap round.
    Reader(const uint8_t* bytes, size_t size, size_t& offset) : m_Bytes(bytes), m_Size(size), m_Offset(offset) {}
    size_t Left() const { return m_Size - m_Offset; }
    // Copies count bytes and moves on, or returns false and moves nothing. The test compares with
    // what is left instead of adding count to the offset, so a huge count cannot overflow it.
    bool Read(void* out, size_t count)
    {
        if (count > Left())
            return false;
        std::memcpy(out, m_Bytes + m_Offset, count);
        m_Offset += count;
        return true;
    }
    // Like Read but without a copy: the pointer leads into the caller's buffer and lives only as
    // long as that does.
    const uint8_t* Take(size_t count)
    {
        if (count > Left())
            return nullptr;
        const uint8_t* p = m_Bytes + m_Offset;
        m_Offset += count;
        return p;
    }
    bool Align()
    {
        // Rounds up to the next multiple of four, counted from the start of the buffer: 5 becomes
        // 8, and 8 stays 8. The buffer therefore has to begin where the alignment of the data
        // begins.
        size_t aligned = (m_Offset + 3) & ~size_t(3);
        if (aligned > m_Size)
            return false;
        m_Offset = aligned;
        return true;
    }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t& m_Offset;
};

// Counterpart of Reader::Align. Padding is counted from the start of out, so a value appended to a
// vector whose contents did not begin on a four-byte boundary would be padded differently from
// what the reader expects.
void AlignOut(std::vector<uint8_t>& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// Writes the low size bytes, lowest first, and drops the rest. A negative number cast to 64 bits
// thus comes out right in any width: -2 in two bytes is FE FF. The range has to be checked
// beforehand.
void WriteLE(std::vector<uint8_t>& out, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Walks the type tree and the bytes in step. Decode handles one node: DecodeBody reads its value,
// calling Decode again for the children, and then the padding after the node is skipped. One
// cursor and one path serve the whole walk, so the children have to be read in tree order.
class Decoder
{
public:
    Decoder(const uint8_t* bytes, size_t size, size_t& offset, ReferenceCodec& refs, CodecError& error)
        : m_In(bytes, size, offset), m_Refs(refs), m_Error(error)
    {
    }

    bool Decode(const FieldType& type, Json& out)
    {
        if (!DecodeBody(type, out))
            return false;
        if (type.AlignsAfter() && !m_In.Align())
            return Fail("the data ends inside the alignment after this field");
        return true;
    }

private:
    // Keeps the first message only, so an outer level cannot replace the more exact one from
    // inside. The path is taken at this moment, before the callers pop it. The error must arrive
    // with an empty message, or neither the new text nor the field is stored.
    bool Fail(const std::string& message)
    {
        if (m_Error.message.empty())
        {
            m_Error.field = m_Path.ToString();
            m_Error.message = message;
        }
        return false;
    }

    bool ReadCount(const FieldType& sizeType, int64_t& count)
    {
        int32_t value = 0;
        // Counts are read as four signed bytes. A negative one is refused here, before the callers
        // cast it to size_t, where it would become enormous.
        if (PrimitiveSize(sizeType) != 4 || !m_In.Read(&value, 4))
            return Fail("the data ends before the element count");
        count = value;
        if (count < 0)
            return Fail("negative element count " + std::to_string(count));
        return true;
    }

    bool DecodeBody(const FieldType& type, Json& out)
    {
        switch (ClassifyField(type))
        {
        case FieldKind::kBool:
        {
            uint8_t b = 0;
            if (!m_In.Read(&b, 1))
                return Fail("the data ends inside this field");
            // 0 and 1 become false and true. Any other byte is kept as a number, which
            // EncodeInteger accepts for a bool up to 255, so an odd stored value such as 2 is
            // written again as 2.
            out = b <= 1 ? Json(b == 1) : Json(static_cast<unsigned>(b));
            return true;
        }
        case FieldKind::kSigned:
        case FieldKind::kUnsigned:
        {
            int size = PrimitiveSize(type);
            uint64_t raw = 0;
            if (!m_In.Read(&raw, size))
                return Fail("the data ends inside this field");
            if (ClassifyField(type) == FieldKind::kUnsigned)
                out = raw;
            else
            {
                // Sign extension: the value is moved to the top of 64 bits and shifted back
                // arithmetically. For the one-byte value FE the shift is 56 and the result is -2;
                // without this it would read as 254.
                int shift = 64 - 8 * size;
                out = static_cast<int64_t>(raw << shift) >> shift;
            }
            return true;
        }
        case FieldKind::kFloat:
        {
            float f = 0;
            if (!m_In.Read(&f, 4))
                return Fail("the data ends inside this field");
            out = FloatToJson(f);
            return true;
        }
        case FieldKind::kDouble:
        {
            double d = 0;
            if (!m_In.Read(&d, 8))
                return Fail("the data ends inside this field");
            out = DoubleToJson(d);
            return true;
        }
        case FieldKind::kString:
        {
            // The string's array node is read here directly and never passes through Decode, so
            // its own alignment flag is honoured below. A flag on the string node itself is
            // handled by Decode afterwards.
            const FieldType& array = type.children[0];
            int64_t count = 0;
            if (!ReadCount(array.children[0], count))
                return false;
            const uint8_t* chars = m_In.Take(static_cast<size_t>(count));
            if (!chars && count > 0)
                return Fail("string length " + std::to_string(count) + " runs past the end of the data");
            std::string text(reinterpret_cast<const char*>(chars), static_cast<size_t>(count));
            if (array.AlignsAfter() && !m_In.Align())
                return Fail("the data ends inside the alignment after this string");
            // Text that is not valid UTF-8 cannot stand in a JSON string, so its bytes are given
            // as { "hex": ... }, which EncodeBody turns back into the same bytes.
            if (IsValidUTF8(text))
                out = text;
            else
                out = Json::object({{"hex", HexOf(text)}});
            return true;
        }
        case FieldKind::kReference:
        {
            Json file, path;
            m_Path.PushField(type.children[0].name);
            bool ok = Decode(type.children[0], file);
            m_Path.Pop();
            if (!ok)
                return false;
            m_Path.PushField(type.children[1].name);
            ok = Decode(type.children[1], path);
            m_Path.Pop();
            if (!ok)
                return false;
            // ClassifyField only makes sure that both parts are four-byte primitives, and a float
            // is one too; hence this check before they are read as integers.
            if (!file.is_number_integer() || !path.is_number_integer())
                return Fail("reference fields are not integers");
            out = m_Refs.DecodeReference(static_cast<int32_t>(file.get<int64_t>()),
                                         static_cast<int32_t>(path.get<int64_t>()));
            return true;
        }
        case FieldKind::kArray:
        {
            const FieldType& element = type.children[1];
            int64_t count = 0;
            if (!ReadCount(type.children[0], count))
                return false;
            // Tests the count against the smallest size its elements can have before anything is
            // built, so a damaged count cannot start a huge loop. With 10 bytes left and elements
            // of at least 4, a count of 3 is refused because 10 / 4 is 2. Dividing avoids the
            // overflow that multiplying could bring.
            size_t minimum = MinimumByteSize(element);
            if (minimum > 0 && static_cast<uint64_t>(count) > m_In.Left() / minimum)
                return Fail("element count " + std::to_string(count) + " runs past the end of the data");
            // Elements with no known minimum size cannot be measured against the bytes left, so a
            // fixed limit of 1048576 stands in.
            if (minimum == 0 && count > (1 << 20))
                return Fail("element count " + std::to_string(count) + " is too large");
            // If each byte were followed by its own padding the bytes would not lie together, so
            // such arrays take the element loop instead.
            if (IsByteElement(element) && !element.AlignsAfter())
            {
                const uint8_t* data = m_In.Take(static_cast<size_t>(count));
                out = Json::object({{"base64", EncodeBase64(data, static_cast<size_t>(count))}});
                return true;
            }
            out = Json::array();
            for (int64_t i = 0; i < count; ++i)
            {
                Json value;
                m_Path.PushIndex(static_cast<size_t>(i));
                bool ok = Decode(element, value);
                m_Path.Pop();
                if (!ok)
                    return false;
                out.push_back(std::move(value));
            }
            return true;
        }
        case FieldKind::kContainer:
            // The array inside a container adds nothing to the path, so messages say "m_Curves[2]"
            // without naming the inner node.
            return Decode(type.children[0], out);
        case FieldKind::kRecord:
        {
            out = Json::object();
            for (const FieldType& child : type.children)
            {
                Json value;
                m_Path.PushField(child.name);
                bool ok = Decode(child, value);
                m_Path.Pop();
                if (!ok)
                    return false;
                // A JSON object holds one value per key: a second field of the same name would
                // replace the first, and the object could not be written back in full.
                if (out.contains(child.name))
                    return Fail("the type tree names the field '" + child.name + "' twice");
                out[child.name] = std::move(value);
            }
            return true;
        }
        case FieldKind::kUnsupported:
            break;
        }
        return Fail("unsupported field type '" + type.type + "'");
    }

    Reader m_In;
    ReferenceCodec& m_Refs;
    CodecError& m_Error;
    FieldPath m_Path;
};

// Unlike Decoder::Fail this one overwrites what the error held. The encoding and merging functions
// return at once on failure, so the innermost message still survives. It must be called before the
// path is popped.
bool Fail(CodecError& error, const FieldPath& path, const std::string& message)
{
    error.field = path.ToString();
    error.message = message;
    return false;
}

// Writes bool, signed and unsigned fields. A bool takes true, false or an integer from 0 to 255,
// since it falls in the unsigned branch below with a size of one byte.
bool EncodeInteger(const FieldType& type, FieldKind kind, const Json& value, std::vector<uint8_t>& out,
                   FieldPath& path, CodecError& error)
{
    int size = PrimitiveSize(type);
    Json v = value;
    if (v.is_boolean() && (kind == FieldKind::kBool || (type.metaFlag & kTreatIntegerValueAsBooleanFlag)))
        v = v.get<bool>() ? 1 : 0;
    if (!v.is_number_integer())
        return Fail(error, path, Expected(kind == FieldKind::kBool ? "true or false" : "an integer", value));
    // JSON integers are held either signed or unsigned, and a value above the signed 64-bit
    // maximum fits only the latter. The sign is therefore asked for only when the value is held as
    // signed, and bits carries either form unchanged.
    bool negative = v.is_number_unsigned() ? false : v.get<int64_t>() < 0;
    uint64_t bits = v.is_number_unsigned() ? v.get<uint64_t>() : static_cast<uint64_t>(v.get<int64_t>());
    bool inRange;
    if (kind == FieldKind::kSigned)
    {
        // For SInt8 the limits are -128 and 127. Eight-byte types are treated apart because the
        // shifts would leave the range of a 64-bit integer.
        int64_t low = size == 8 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (8 * size - 1));
        int64_t high = size == 8 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (8 * size - 1)) - 1;
        if (v.is_number_unsigned())
            inRange = bits <= static_cast<uint64_t>(high);
        else
            inRange = v.get<int64_t>() >= low && v.get<int64_t>() <= high;
    }
    else
    {
        uint64_t high = size == 8 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << (8 * size)) - 1;
        // The sign is tested on its own because a negative value has already been cast: -1 has all
        // bits set in bits and would pass as the largest UInt64.
        inRange = !negative && bits <= high;
    }
    if (!inRange)
        return Fail(error, path, "value " + v.dump() + " is out of range for " + type.type);
    WriteLE(out, bits, size);
    return true;
}

// A map keyed by shader property names ("FastPropertyName", as a material's saved values) holds
// each name once: the engine keeps the first value of a repeated name, so a second one would be
// lost without a word. (Other maps may be multimaps, whose type trees look the same.)
bool CheckPropertyNamesUnique(const FieldType& type, const Json& value, FieldPath& path, CodecError& error)
{
    // Runs after EncodeValue has accepted the same value, so it is known to be an array whose
    // elements are objects with the fields the tree names. Calling it earlier would index into
    // unchecked JSON.
    const FieldType& array = type.children[0];
    if (type.type != "map" || array.children.size() != 2 || array.children[1].children.empty() ||
        array.children[1].children[0].type != "FastPropertyName")
        return true;
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < value.size(); ++i)
    {
        const Json& key = value[i]["first"];
        // The key may be a record with a "name" string, which is then used bare; any other key is
        // compared by its JSON text.
        const std::string name = key.is_object() && key.contains("name") && key["name"].is_string()
                                     ? key["name"].get<std::string>()
                                     : key.dump();
        auto [where, added] = seen.emplace(name, i);
        if (!added)
        {
            // The error points at the repeated entry and its text at the earlier one: a name at 1
            // and again at 4 is reported at [4], "also at [1]".
            path.PushIndex(i);
            Fail(error, path,
                 "the property '" + name + "' is given twice (also at [" + std::to_string(where->second) +
                     "]); the engine would keep only the first value");
            path.Pop();
            return false;
        }
    }
    return true;
}

// Appends one value without the padding that follows its node; EncodeValue adds that. On failure
// out keeps the bytes written so far, so a caller must not use it after false.
bool EncodeBody(const FieldType& type, const Json& value, ReferenceCodec& refs, std::vector<uint8_t>& out,
                FieldPath& path, CodecError& error)
{
    FieldKind kind = ClassifyField(type);
    switch (kind)
    {
    case FieldKind::kBool:
    case FieldKind::kSigned:
    case FieldKind::kUnsigned:
        return EncodeInteger(type, kind, value, out, path, error);
    case FieldKind::kFloat:
    case FieldKind::kDouble:
    {
        double d = 0;
        std::string message;
        if (!JsonToDouble(value, d, message))
            return Fail(error, path, message);
        if (kind == FieldKind::kFloat)
        {
            // The shortest decimal of the largest float (3.4028235e38) lies a little above it and
            // still rounds to it; only what would round to infinity is out of range.
            if (std::isfinite(d) && std::fabs(d) >= kFloatRoundsToInfinity)
                return Fail(error, path, "value " + value.dump() + " is out of range for float");
            float f = static_cast<float>(d);
            uint32_t raw;
            std::memcpy(&raw, &f, 4);
            WriteLE(out, raw, 4);
        }
        else
        {
            uint64_t raw;
            std::memcpy(&raw, &d, 8);
            WriteLE(out, raw, 8);
        }
        return true;
    }
    case FieldKind::kString:
    {
        std::string text;
        if (value.is_string())
            text = value.get<std::string>();
        else if (value.is_object() && value.size() == 1 && value.contains("hex") && value["hex"].is_string())
        {
            if (!BytesOfHex(value["hex"].get<std::string>(), text))
                return Fail(error, path, "\"hex\" holds something other than pairs of hex digits");
        }
        else
            return Fail(error, path, Expected("a string", value));
        // The length is stored in four bytes and ReadCount takes it as signed, so anything above
        // 2147483647 would read back as negative.
        if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            return Fail(error, path, "string too long");
        WriteLE(out, text.size(), 4);
        out.insert(out.end(), text.begin(), text.end());
        // The array node was written here without EncodeValue, so its alignment flag has to be
        // applied here, just as DecodeBody does when reading.
        if (type.children[0].AlignsAfter())
            AlignOut(out);
        return true;
    }
    case FieldKind::kReference:
    {
        int32_t fileID = 0, pathID = 0;
        std::string message;
        if (!refs.EncodeReference(value, fileID, pathID, message))
            return Fail(error, path, message);
        // Cuts the class name out of the type: "PPtr<Texture2D>" has 15 characters, five stand
        // before the name and one after it, so 9 are taken from position 5.
        const std::string className = type.type.substr(5, type.type.size() - 6); // PPtr<...>
        if (!refs.CheckReferenceClass(className, fileID, pathID, message))
            return Fail(error, path, message);
        // Both numbers are written by hand and not through EncodeValue, so each child's alignment
        // flag is looked at in turn. The file number comes first, in the order DecodeBody reads
        // them.
        WriteLE(out, static_cast<uint32_t>(fileID), 4);
        if (type.children[0].AlignsAfter())
            AlignOut(out);
        WriteLE(out, static_cast<uint32_t>(pathID), 4);
        if (type.children[1].AlignsAfter())
            AlignOut(out);
        return true;
    }
    case FieldKind::kArray:
    {
        const FieldType& element = type.children[1];
        // Only an object is taken as base64 here; a plain list of numbers for a byte array goes on
        // to the element loop below and gives the same bytes.
        if (IsByteElement(element) && !element.AlignsAfter() && value.is_object())
        {
            std::vector<uint8_t> bytes;
            if (!(value.size() == 1 && value.contains("base64") && value["base64"].is_string()) ||
                !DecodeBase64(value["base64"].get<std::string>(), bytes))
                return Fail(error, path, "expected an array of bytes or { \"base64\": \"...\" }");
            WriteLE(out, bytes.size(), 4);
            out.insert(out.end(), bytes.begin(), bytes.end());
            return true;
        }
        if (!value.is_array())
            return Fail(error, path, Expected("an array", value));
        WriteLE(out, value.size(), 4);
        for (size_t i = 0; i < value.size(); ++i)
        {
            path.PushIndex(i);
            bool ok = EncodeValue(element, value[i], refs, out, path, error);
            path.Pop();
            if (!ok)
                return false;
        }
        return true;
    }
    case FieldKind::kContainer:
        // The duplicate check comes second because it depends on the shape that encoding has just
        // confirmed.
        return EncodeValue(type.children[0], value, refs, out, path, error) &&
               CheckPropertyNamesUnique(type, value, path, error);
    case FieldKind::kRecord:
    {
        if (!value.is_object())
            return Fail(error, path, Expected("an object", value));
        // Unknown names are looked for first: the loop below visits only the tree's fields and
        // would drop a misspelt one silently.
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            bool known = false;
            for (const FieldType& child : type.children)
                known = known || child.name == it.key();
            if (!known)
                return Fail(error, path, "unknown field '" + it.key() + "' in " + type.type);
        }
        // The bytes follow the order of the tree, whatever order the JSON object has. Every field
        // must be present, as nothing is filled in here; ZeroValue and MergeValue are what make a
        // record complete.
        for (const FieldType& child : type.children)
        {
            path.PushField(child.name);
            bool ok;
            if (!value.contains(child.name))
                ok = Fail(error, path, "missing field");
            else
                ok = EncodeValue(child, value[child.name], refs, out, path, error);
            path.Pop();
            if (!ok)
                return false;
        }
        return true;
    }
    case FieldKind::kUnsupported:
        break;
    }
    return Fail(error, path, "unsupported field type '" + type.type + "'");
}
} // namespace

// Decides by shape first and by name second, and the order of the tests matters. A string also has
// a single array child, so it must be recognised before containers; a reference has two children
// and must come before records. Primitive names count only for nodes without children.
FieldKind ClassifyField(const FieldType& type)
{
    if (type.isArray)
        return type.children.size() == 2 ? FieldKind::kArray : FieldKind::kUnsupported;
    if (type.type == "string" && type.children.size() == 1 && type.children[0].isArray &&
        type.children[0].children.size() == 2)
        return FieldKind::kString;
    // Both parts must be four bytes wide, as DecodeReference takes two 32-bit numbers. A PPtr type
    // with an eight-byte part falls through and is handled as an ordinary record.
    if (type.type.rfind("PPtr<", 0) == 0 && type.children.size() == 2 && PrimitiveSize(type.children[0]) == 4 &&
        PrimitiveSize(type.children[1]) == 4)
        return FieldKind::kReference;
    if (type.children.size() == 1 && type.children[0].isArray)
        return FieldKind::kContainer;
    if (!type.children.empty())
        return FieldKind::kRecord;
    const LeafInfo* leaf = FindLeaf(type.type);
    return leaf ? leaf->kind : FieldKind::kUnsupported;
}

// Zero means "not a known primitive", both for a node with children and for an unknown name.
// Callers compare the result with 4 to make sure of a four-byte field.
int PrimitiveSize(const FieldType& type)
{
    if (!type.children.empty())
        return 0;
    const LeafInfo* leaf = FindLeaf(type.type);
    return leaf ? leaf->size : 0;
}

// A lower bound that leaves padding out: strings and arrays count only their four-byte length, as
// they may be empty. A record of an int, a string and a float gives 4 + 4 + 4 = 12. It must never
// exceed the real size, or DecodeBody would refuse sound arrays.
size_t MinimumByteSize(const FieldType& type)
{
    switch (ClassifyField(type))
    {
    case FieldKind::kString:
    case FieldKind::kArray:
        return 4;
    case FieldKind::kContainer:
        return MinimumByteSize(type.children[0]);
    case FieldKind::kRecord:
    case FieldKind::kReference:
    {
        size_t sum = 0;
        for (const FieldType& child : type.children)
            sum += MinimumByteSize(child);
        return sum;
    }
    default:
        return static_cast<size_t>(PrimitiveSize(type));
    }
}

// Each step is kept as one finished piece with its dot or brackets, so Pop removes exactly one
// step. A field, an index and a field give "m_Curves[2].time"; the first piece gets no dot. Every
// push needs its own Pop, also when the step in between failed.
void FieldPath::PushField(const std::string& name) { m_Parts.push_back(m_Parts.empty() ? name : "." + name); }
void FieldPath::PushIndex(size_t index) { m_Parts.push_back("[" + std::to_string(index) + "]"); }
void FieldPath::Pop() { m_Parts.pop_back(); }
std::string FieldPath::ToString() const
{
    std::string out;
    for (const std::string& part : m_Parts)
        out += part;
    return out;
}

// Decodes one value starting at offset and leaves offset just behind it, padding included. Bytes
// may remain after it; whether that is an error is for the caller to decide.
bool DecodeValue(const FieldType& type, const uint8_t* bytes, size_t size, size_t& offset, ReferenceCodec& refs,
                 Json& out, CodecError& error)
{
    Decoder decoder(bytes, size, offset, refs, error);
    return decoder.Decode(type, out);
}

bool DecodeObject(const FieldType& root, const std::vector<uint8_t>& bytes, ReferenceCodec& refs, Json& out,
                  CodecError& error)
{
    // A root without children would be classified as a primitive or as unsupported, so the empty
    // class is settled before ClassifyField is asked.
    if (root.children.empty())
    {
        // A class without serialized fields of its own.
        out = Json::object();
        if (!bytes.empty())
        {
            error.message = std::to_string(bytes.size()) + " bytes are left after the last field of '" + root.type + "'";
            return false;
        }
        return true;
    }
    if (ClassifyField(root) != FieldKind::kRecord)
    {
        error.message = "the type tree of '" + root.type + "' is not a record";
        return false;
    }
    size_t offset = 0;
    if (!DecodeValue(root, bytes.data(), bytes.size(), offset, refs, out, error))
        return false;
    // Bytes left over mean that the tree and the data do not belong together, even if every field
    // could be read, so the result is refused.
    if (offset != bytes.size())
    {
        error.message = std::to_string(bytes.size() - offset) + " bytes are left after the last field of '" +
                        root.type + "'";
        return false;
    }
    return true;
}

// Encodes a node and then its padding, in the same order as Decoder::Decode. The recursion in
// EncodeBody goes through here so that nested nodes get their padding too.
bool EncodeValue(const FieldType& type, const Json& value, ReferenceCodec& refs, std::vector<uint8_t>& out,
                 FieldPath& path, CodecError& error)
{
    if (!EncodeBody(type, value, refs, out, path, error))
        return false;
    if (type.AlignsAfter())
        AlignOut(out);
    return true;
}

bool EncodeObject(const FieldType& root, const Json& fields, ReferenceCodec& refs, std::vector<uint8_t>& out,
                  CodecError& error)
{
    FieldPath path;
    if (root.children.empty())
    {
        if (!fields.is_object())
            return Fail(error, path, Expected("an object", fields));
        // A class without fields accepts only an empty object; the first key found is named in the
        // message. Nothing is appended to out in that case.
        if (!fields.empty())
            return Fail(error, path, "unknown field '" + fields.begin().key() + "' in " + root.type);
        return true;
    }
    return EncodeValue(root, fields, refs, out, path, error);
}

// Builds the complete value of a type, with each field of a record present at any depth.
// MergeValue starts new array elements from it, so a description may leave out fields that are
// zero.
Json ZeroValue(const FieldType& type)
{
    switch (ClassifyField(type))
    {
    case FieldKind::kBool: return false;
    case FieldKind::kSigned:
    case FieldKind::kUnsigned: return 0;
    case FieldKind::kFloat:
    case FieldKind::kDouble: return 0.0;
    case FieldKind::kString: return "";
    case FieldKind::kReference: return nullptr;
    case FieldKind::kArray:
    case FieldKind::kContainer: return Json::array();
    case FieldKind::kRecord:
    {
        Json out = Json::object();
        for (const FieldType& child : type.children)
            out[child.name] = ZeroValue(child);
        return out;
    }
    case FieldKind::kUnsupported: break;
    }
    return nullptr;
}

// Lays described fields over base. Records merge field by field, so { y: 5 } over { x: 1, y: 2 }
// gives { x: 1, y: 5 }; arrays and leaves are replaced whole. Only shape and field names are
// checked here, while ranges and leaf types wait for the encoder. After a failure base may be
// partly changed.
bool MergeValue(const FieldType& type, Json& base, const Json& described, FieldPath& path, CodecError& error)
{
    switch (ClassifyField(type))
    {
    case FieldKind::kRecord:
    {
        if (!described.is_object())
            return Fail(error, path, Expected("an object", described));
        // A base that is null or of another kind is replaced by a full zero record, so the fields
        // not described still exist when the record is encoded.
        if (!base.is_object())
            base = ZeroValue(type);
        for (auto it = described.begin(); it != described.end(); ++it)
        {
            const FieldType* child = nullptr;
            for (const FieldType& c : type.children)
                if (c.name == it.key())
                    child = &c;
            if (!child)
                return Fail(error, path, "unknown field '" + it.key() + "' in " + type.type);
            path.PushField(it.key());
            // Indexing adds a null entry when base lacks the field; the call then fills it, a
            // record by way of ZeroValue.
            bool ok = MergeValue(*child, base[it.key()], it.value(), path, error);
            path.Pop();
            if (!ok)
                return false;
        }
        return true;
    }
    case FieldKind::kContainer:
    {
        // The elements of a script's class array are typed "Generic Mono"; the container carries the
        // class name, which messages about an element's fields then give.
        const FieldType& array = type.children[0];
        if (array.children.size() == 2 && array.children[1].type == "Generic Mono")
        {
            // Works on a copy, since the caller's tree is constant. Only the type name that
            // appears in messages changes; the children and so the merge itself stay the same.
            FieldType named = array;
            named.children[1].type = type.type;
            return MergeValue(named, base, described, path, error);
        }
        return MergeValue(array, base, described, path, error);
    }
    case FieldKind::kArray:
    {
        const FieldType& element = type.children[1];
        if (described.is_object() && IsByteElement(element))
        {
            base = described; // { "base64": ... }, checked when encoded
            return true;
        }
        if (!described.is_array())
            return Fail(error, path, Expected("an array", described));
        Json result = Json::array();
        for (size_t i = 0; i < described.size(); ++i)
        {
            // Elements start from zero and not from the element base had at that index: [ 9 ] over
            // [ 1, 2, 3 ] gives [ 9 ], and a field left out of an element is zero, not the old
            // value.
            Json value = ZeroValue(element);
            path.PushIndex(i);
            bool ok = MergeValue(element, value, described[i], path, error);
            path.Pop();
            if (!ok)
                return false;
            result.push_back(std::move(value));
        }
        // The old array is replaced only after all elements have merged, so a faulty element
        // leaves it whole.
        base = std::move(result);
        return true;
    }
    default:
        base = described; // leaves, strings and references are checked when encoded
        return true;
    }
}

bool MergeObject(const FieldType& root, Json& base, const Json& described, CodecError& error)
{
    FieldPath path;
    if (root.children.empty())
    {
        if (!described.is_object())
            return Fail(error, path, Expected("an object", described));
        if (!described.empty())
            return Fail(error, path, "unknown field '" + described.begin().key() + "' in " + root.type);
        base = Json::object();
        return true;
    }
    return MergeValue(root, base, described, path, error);
}

// Turns three bytes into four characters of six bits each and fills the last group with '='. The
// single byte 0x41 gives "QQ==". No bytes give an empty string, and data is then not touched.
std::string EncodeBase64(const uint8_t* data, size_t size)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The length is rounded up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3)
    {
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < size)
            n |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < size)
            n |= data[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < size ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < size ? kAlphabet[n & 63] : '=');
    }
    return out;
}

// Strict inverse of EncodeBase64: the length must be a multiple of four, and spaces or line breaks
// are refused. Empty text gives no bytes and succeeds. After false, out may hold the groups
// decoded so far.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    out.clear();
    if (text.size() % 4 != 0)
        return false;
    for (size_t i = 0; i < text.size(); i += 4)
    {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k)
        {
            char c = text[i + k];
            // Padding is accepted only as the third or fourth character of the last group.
            // Elsewhere '=' goes to the lookup below, which does not know it and fails.
            if (c == '=' && i + 4 == text.size() && k >= 2)
            {
                v[k] = 0;
                ++pad;
                continue;
            }
            // A character after padding, as in "QQ=A", is refused.
            if (pad > 0)
                return false;
            v[k] = value(c);
            if (v[k] < 0)
                return false;
        }
        // Joins four six-bit values into 24 bits. "QQ==" gives 16, 16, 0, 0 and n = 0x410000; with
        // two padding characters only the top byte, 0x41, is written.
        uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2)
            out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1)
            out.push_back(static_cast<uint8_t>(n));
    }
    return true;
}

// Decides whether stored text can be a JSON string or has to be given as hex. Empty text and zero
// bytes are valid. Each pass reads one character: the lead byte tells how many bytes follow, and
// C3 A9 gives (3 << 6) | 0x29 = 0xE9.
bool IsValidUTF8(const std::string& text)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;)
    {
        unsigned char c = s[i];
        size_t extra;
        uint32_t cp;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        else if ((c & 0xE0) == 0xC0)
            extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, cp = c & 0x07;
        else
            return false;
        // The last following byte sits at i + extra and must lie inside the text, so a character
        // cut off at the end is invalid and never read past.
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Smallest code point that needs one, two or three following bytes. Anything lower is an
        // overlong form, such as C0 80 for zero. The test below also refuses surrogates (ED A0 80
        // is 0xD800) and values above 0x10FFFF (F4 90 80 80 is 0x110000).
        static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}
} // namespace DataBuilder
