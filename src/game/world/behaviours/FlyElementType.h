#pragma once
// What a flying prey is: it decides the sound of its burst.
enum class FlyElementType { Seagull = 0, Plane = 1 };
