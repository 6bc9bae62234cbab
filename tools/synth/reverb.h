#pragma once
// Small stereo room: eight damped feedback combs and four allpasses per side.

#include <vector>

namespace synth {

class Reverb {
 public:
  // room 0..1 (tail length), damp 0..1 (darkness of the tail)
  Reverb(double room, double damp);
  // Returns only the wet signal in outL / outR.
  void Process(double inL, double inR, double& outL, double& outR);

 private:
  struct Comb {
    std::vector<double> line;
    std::size_t index = 0;
    double store = 0.0;
  };
  struct Allpass {
    std::vector<double> line;
    std::size_t index = 0;
  };
  double RunComb(Comb& comb, double x);
  static double RunAllpass(Allpass& pass, double x);

  double feedback_;
  double damp_;
  std::vector<Comb> combsL_, combsR_;
  std::vector<Allpass> passesL_, passesR_;
};

}  // namespace synth
