// Stands in for SDL's header where the code must run without SDL (the rules, headless play).
#error "this part of the game links no SDL: keep SDL out of src/base, src/world and src/play"
