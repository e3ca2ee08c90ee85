/*
 * Turns armature specs into JSON text by appending to one string, nested as armatures, then bones
 * and movements, then tracks and events. Numbers and strings pass through number() and quoted(),
 * which keep the text valid JSON and its format uniform. Optional values that are unset leave no
 * trace in the output.
 */
#include "tools/artgen/canvas/ArmatureWriter.h"

#include <cmath>
#include <cstdio>

namespace artgen {

std::string ArmatureWriter::number(float v) {
    // JSON has no way to write NaN or infinity, so these become 0.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    // The fixed four decimals guarantee a point in the text, which stops the zero stripping below
    // from eating whole digits: 100 goes from "100.0000" to "100." and then "100", and 0.25 from
    // "0.2500" to "0.25".
    std::snprintf(buf, sizeof buf, "%.4f", double(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0"; it must read
    // the same as plain zero.
    if (s == "-0") s = "0";
    return s;
}

std::string ArmatureWriter::quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: bytes of multi-byte UTF-8 characters
                // would be negative there and count as control characters. With it they pass
                // through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

namespace {

// Every field starts with a comma, so the caller must already have written a field into the open
// object: "name" for a bone, "t" for a key.
void poseFields(std::string& out, const PoseSpec& p) {
    auto field = [&](const char* name, const std::optional<float>& v) {
        if (v) out += std::string(", \"") + name + "\": " + ArmatureWriter::number(*v);
    };
    field("x", p.x);
    field("y", p.y);
    field("scale", p.scale);
    field("scaleX", p.scaleX);
    field("scaleY", p.scaleY);
    field("rotation", p.rotation);
    field("opacity", p.opacity);
    if (p.visible) out += std::string(", \"visible\": ") + (*p.visible ? "true" : "false");
}

std::string pair(const std::pair<float, float>& v) {
    return "[" + ArmatureWriter::number(v.first) + ", " + ArmatureWriter::number(v.second) + "]";
}

}  // namespace

std::string ArmatureWriter::write(const std::vector<ArmatureSpec>& armatures) {
    std::string out = "{\n  \"version\": 1,\n  \"armatures\": [";
    for (size_t a = 0; a < armatures.size(); ++a) {
        const ArmatureSpec& arm = armatures[a];
        // Separators go before an item, not after it, so no comma trails the last one, which JSON
        // forbids. The first item gets only the line break.
        out += a ? ",\n" : "\n";
        out += "    {\n      \"name\": " + quoted(arm.name) + ",\n      \"bones\": [";
        for (size_t b = 0; b < arm.bones.size(); ++b) {
            const BoneSpec& bone = arm.bones[b];
            out += b ? ",\n" : "\n";
            out += "        {\"name\": " + quoted(bone.name);
            if (!bone.image.empty()) out += ", \"image\": " + quoted(bone.image);
            if (bone.size) out += ", \"size\": " + pair(*bone.size);
            if (bone.pivot) out += ", \"pivot\": " + pair(*bone.pivot);
            poseFields(out, bone.setup);
            out += "}";
        }
        // An empty list closes on the line that opened it, as "[]".
        out += arm.bones.empty() ? "],\n" : "\n      ],\n";
        out += "      \"movements\": [";
        for (size_t m = 0; m < arm.movements.size(); ++m) {
            const MovementSpec& mv = arm.movements[m];
            out += m ? ",\n" : "\n";
            out += "        {\"name\": " + quoted(mv.name) + ", \"duration\": " + number(mv.duration);
            // A missing "loop" stands for false. "tracks" and "events" are likewise left out when
            // empty, while "bones" and "movements" are always written.
            if (mv.loop) out += ", \"loop\": true";
            if (!mv.tracks.empty()) {
                out += ",\n         \"tracks\": {";
                for (size_t t = 0; t < mv.tracks.size(); ++t) {
                    out += t ? ",\n" : "\n";
                    out += "           " + quoted(mv.tracks[t].first) + ": [";
                    const std::vector<KeySpec>& keys = mv.tracks[t].second;
                    for (size_t k = 0; k < keys.size(); ++k) {
                        out += k ? ", " : "";
                        out += "{\"t\": " + number(keys[k].t);
                        if (!keys[k].easing.empty()) out += ", \"ease\": " + quoted(keys[k].easing);
                        poseFields(out, keys[k].pose);
                        out += "}";
                    }
                    out += "]";
                }
                out += "\n         }";
            }
            if (!mv.events.empty()) {
                out += ",\n         \"events\": [";
                for (size_t e = 0; e < mv.events.size(); ++e) {
                    out += e ? ", " : "";
                    out += "{\"t\": " + number(mv.events[e].t) + ", \"name\": " + quoted(mv.events[e].name) +
                           "}";
                }
                out += "]";
            }
            out += "}";
        }
        out += arm.movements.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace artgen
