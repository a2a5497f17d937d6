#pragma once

#include <string>

namespace host {

// The host's way in: a named message with one text argument, addressed to an
// object by name. Safe to call from any thread. The message is queued and
// delivered on the main thread at the start of the next frame, in the order
// sent, to the first active object of that name, as a name message with the
// text (std::string) to its components. The host's messages are a contract,
// so a missing object and a message no component answers are both logged as
// errors and the message is dropped; an inactive object gets nothing.
void SendMessageToWorld(std::string objectName, std::string methodName, std::string argument);

}  // namespace host
