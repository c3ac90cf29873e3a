#pragma once
// cftool check's look inside the pictures, sounds, movies and fonts of the
// content: each is decoded as the game would decode it, without a device,
// so that a file of the wrong kind or one cut short shows before the game
// draws nothing or stays silent.

#include <string>
#include <vector>

class cResource;

namespace cftool {

// What is wrong with the resource's bytes, or "" when they decode; also ""
// for resources that are no picture, sound, movie or font.
std::string MediaProblem(const cResource& resource);
// The problems of each resource, in order; the pictures are decoded on
// every core.
std::vector<std::string> MediaProblems(const std::vector<const cResource*>& resources);

} // namespace cftool
