#pragma once

// The kind of room a visit goes to.
enum class TizmoRoomType { None = 0, Dating = 1, JubbChat = 2, NftLand = 3, PRIVATE_V2 = 4 };
