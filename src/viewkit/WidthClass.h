#pragma once
// The three width classes of the window, in logical pixels.
enum class WidthClass { Mobile, Tablet, Desktop };
