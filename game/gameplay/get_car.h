#pragma once
// The look of the cars of a level: the selected car theme's record, a material of its own for
// every car (the theme's material with the texture of the car's length class in "_BaseMap")
// and the theme's mesh per length class. Lives on the level builder's object.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/vector.h"
#include "game/catalogue/car_theme_data.h"
#include "game/level/level_data.h"
#include "game/base/singleton_component.h"

// A material made for one car: a copy of the named base material with its texture slots
// (slot name to texture path) set.
struct CarMaterial {
  std::string baseMaterial;
  std::map<std::string, std::string> textures;
};

class GetCar : public SingletonComponent<GetCar> {
 public:
  GetCar();

  // The resource path of a car theme's record: "Car/CarThemeData/Theme" and the number.
  static std::string ThemePath(int themeNumber);
  // The length class of a footprint (x + z, see CarTypeOf); y is ignored.
  static CarType Get_CarType(const engine::Vector3& footprint);

  // Loads the record of the selected car theme. A missing or unreadable record is logged and
  // leaves the look empty.
  void Set_Car_Data();
  // A new material for one car of the type, textured with the theme's entry 0 (X3), 1 (X4) or
  // 2 (X5); empty texture path when the theme has no such entry.
  std::shared_ptr<CarMaterial> GetMaterial(CarType type) const;
  // The theme's mesh of the type (same index), or empty.
  std::string Get_Mesh(CarType type) const;
  // A new material with the theme's texture at index 1.
  std::shared_ptr<CarMaterial> GetUnblockCarUniqueMaterial() const;

  const std::optional<CarThemeData>& carThemeData() const { return _carThemeData; }

  // The texture slot the car textures go in.
  const std::string MainTex;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  std::shared_ptr<CarMaterial> MaterialWithTexture(std::size_t index) const;

  std::optional<CarThemeData> _carThemeData;
};
