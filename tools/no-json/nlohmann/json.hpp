// Game code never sees the JSON library: the game's build puts this folder first on its include path, so a
// game source or any header it includes that reaches <nlohmann/json.hpp> stops the build here. Scene data
// stays behind the platform (src/platform/field_value.h, scene_loader.h, scene_data.h).
#error "game code includes the JSON library: keep JSON behind src/platform (see tools/no-json)"
