#pragma once

#include <string>
#include <string_view>

#include "platform/json/Result.h"
#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

// Skeleton data files: one skeleton's slots and skins as a JSON object.
//
//   {
//     "slots": [
//       {"name": "body", "color": "#FFFFFFFF", "attachment": "body"},
//       {"name": "hair"}
//     ],
//     "skins": [
//       {"name": "default", "attachments": [
//         {"slot": "body", "name": "body", "shape": "rectangle",
//          "x": -0.5, "y": 0, "width": 1, "height": 2, "color": "#E0AC69FF"}
//       ]},
//       {"name": "Hair/Bob", "attachments": [
//         {"slot": "hair", "name": "hair", "shape": "ellipse", "x": -0.6, "y": 1.5, "width": 1.2, "height": 0.7}
//       ]}
//     ]
//   }
//
// "slots" (required): the slots in drawing order, each with its "name"
// (required, once per file), its setup "color" (white when left out) and the
// name of its setup "attachment" (none when left out).
// "skins" (required): the skins in their order, each with its "name"
// (required, once per file) and its "attachments" in order (none when left
// out). The skin named "default" is the default skin. Each attachment is
// filed under a "slot" of the file and a "name", once per skin, and has a
// "shape", "rectangle" or "ellipse", filling the box of corner "x", "y" and
// size "width", "height" in the skeleton's frame (all four required), and a
// "color" (white when left out).
// Colours are HTML colour text ("#" and RRGGBBAA, RRGGBB, RGBA or RGB
// digits). Other members are ignored.
//
// Accessory data adds skins for the same skeleton, drawn with other art: a
// file of the same form whose slots are the main data's, the same names in
// the same order, so that its skins' slot indices hold for the main data.
// Colours and setup attachments of its slots are its own and are not
// compared.

// Reads the text of a skeleton data file, named file in errors, into a new
// skeleton data asset (named file). With mainData, the text is accessory
// data of that skeleton data. A text that breaks the form above makes no asset and
// gives an error naming the file and the entry at fault: text that is not
// JSON, a member missing or of another kind, an unknown shape, a repeated
// slot, skin or attachment, an attachment of an unknown slot, a colour that
// does not parse, or accessory slots unlike the main data's.
json::Result<SkeletonData*> ReadSkeletonData(std::string_view text, std::string_view file,
                                             const SkeletonData* mainData = nullptr);

// Reads the skeleton data file at path as above (the path names it); a file
// that cannot be read is an error too.
json::Result<SkeletonData*> LoadSkeletonData(const std::string& path, const SkeletonData* mainData = nullptr);

}  // namespace skeleton
