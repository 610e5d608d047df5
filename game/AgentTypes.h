#pragma once

// Navigation agent types: each surface is built for one type and agents walk the surface of
// their own type, so the Queen and the cat get meshes eroded for their own sizes.
constexpr int kQueenAgentType = 1;
constexpr int kCatAgentType = 2;
