// The beep of a refused key or code, as the platform's own controls give it. The count
// lets a test see that a refusal was heard.
#pragma once

namespace plat {

void Pitido();
// How many beeps were given since the program started.
int PitidosDados();

}  // namespace plat
