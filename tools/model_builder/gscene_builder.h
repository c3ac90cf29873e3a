#pragma once
// Builds model-file data from an XML description; what `cftool gscene`
// writes and what tests make their fixtures with. The description:
//
// <gscene>
//   <texture name="t"/>              texture entries in order (subsets add
//                                    the ones they name)
//   <item name="door" [format="0x102" | layout="position:float3 texcoord0:float2"]
//         [texture="t"] [box="x0 y0 z0 x1 y1 z1"] [buffer="group"]>
//     <vertices>numbers, vertex by vertex, element by element</vertices>
//     <indices>triangle-list indices counted from the item's first vertex</indices>
//     <quad x="0" y="0" width="1" height="1" [z] [u0 v0 u1 v1]/>
//                                    appends four vertices and two triangles
//     <subset [first="triangle"] [count="triangles"] textures="t u"/>
//                                    without subsets, one over every triangle
//                                    with the item's texture
//     <framesheet ustep vstep frames columns/>            frame-sheet animation
//     <keys>times in seconds</keys>                        vertex keys and bones
//     <channel usage="texcoord|position" [index="0"]>      vertex keys: one
//       <key>values of every vertex</key> ...              key per key time
//     </channel>
//     <skin> <bone id name scale rotation translation [offset="16 numbers"]>
//              nested child bones </bone>
//            <track bone="id" [scales] [rotations] [translations]/> </skin>
//     <clip name start end duration [snap="true"]/>
//   </item>
//   <motion name> <keys/> <scale/> <rotation/> <translation/> <color/> <clip/> </motion>
//   <collision name kind="box|triangles|indexed" [box]> <vertices/> <indices/> </collision>
// </gscene>
//
// Element values: float types take that many numbers, ubyte4 four integers,
// d3dcolor one integer (0xAARRGGBB). Items of one layout share one vertex
// buffer (unless their "buffer" groups differ); all items share one index
// buffer. Named bones become the skin bones, in document order. A missing box
// is the bounds of the item's positions.

#include <string>

#include "graphics/source/directx/gscene_file.h"

class cXmlNode;

// False, with the reason in `error`, when the description is malformed or
// its result would not pass ValidateGSceneFile.
bool BuildGSceneFromXml(const cXmlNode& root, cGSceneFileData& out, std::string* error);
// The same from the text of a description.
bool BuildGSceneFromXmlText(const std::string& text, cGSceneFileData& out, std::string* error);
