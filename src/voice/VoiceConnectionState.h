#pragma once

// Where a voice channel's connection stands.
enum class VoiceConnectionState { Disconnected, Connecting, Connected };
