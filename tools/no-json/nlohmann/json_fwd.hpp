// See json.hpp beside this file: the JSON library's forward declarations are kept out of game code too.
#error "game code includes the JSON library: keep JSON behind src/platform (see tools/no-json)"
