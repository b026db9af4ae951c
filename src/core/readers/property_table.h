#pragma once
// A reader class's properties as a table: each group lists properties (a name and the member that
// reads it) and the argument values they are read with. One routine walks a table; jvtool dump
// prints what it reads, the fuzz targets check it. The member's own signature decides how the
// argument values are passed and how its result is shown.
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "tables/colour.h"

namespace harbrook {

// What a reading is given from outside: the file the class opens and the options it takes.
struct PropertyOptions {
  std::string file;  // a full path, or a path below the data folders, as the class opens it
  std::string at;    // YYYYMMDDhhmm: odds as they stood then; empty for the latest
  int axis = 1;      // the axis horse of the trio and trifecta rankings
  int tosu = 18;     // the runners the forecast ranks cover
  // The race a career summary is read for.
  std::string surface = "芝", venue = "01", direction = "右", distance = "1600";
  // At most this many argument values of each group, spread over its range (first and last among
  // them, the others shifted by sampleSeed); 0 reads them all. The fuzz targets sample, to spend
  // their time on new inputs.
  int sample = 0;
  size_t sampleSeed = 0;
};

using PropertyArg = std::variant<int, std::string>;
using PropertyArgs = std::vector<PropertyArg>;

// Receives each value read: the name with its arguments ("Tan(3)"), the text, and whether the text
// is a truth value ("true"/"false") rather than display text.
using PropertyEmit = std::function<void(const std::string& name, const std::string& text, bool flag)>;

template <class R>
struct Property {
  std::string name;
  std::function<std::string(const R&, const PropertyArgs&)> get;
  bool flag = false;
};

template <class R>
struct PropertyGroup {
  // Run once before the group (opening, a computation the properties show).
  std::function<void(R&, const PropertyOptions&)> before;
  // The argument values, each read with every property of the group in turn: a fixed list, or one
  // that depends on the record and the options; neither: read once without arguments.
  std::optional<std::vector<PropertyArgs>> fixedArgs;
  std::function<std::vector<PropertyArgs>(const R&, const PropertyOptions&)> args;
  // Run before the properties of each argument value (the scan pattern reads record i).
  std::function<void(R&, const PropertyArgs&)> step;
  std::vector<Property<R>> properties;
};

template <class R>
using PropertyTable = std::vector<PropertyGroup<R>>;

// "a,b,c" of the argument values; "" for none.
std::string ArgLabel(const PropertyArgs& args);

template <class R>
void ReadProperties(R& r, const PropertyTable<R>& table, const PropertyOptions& options, const PropertyEmit& emit) {
  for (const PropertyGroup<R>& g : table) {
    if (g.before) g.before(r, options);
    static const std::vector<PropertyArgs> kOnce{{}};
    std::vector<PropertyArgs> computed;
    const std::vector<PropertyArgs>* values = &kOnce;
    if (g.fixedArgs) values = &*g.fixedArgs;
    if (g.args) values = &(computed = g.args(r, options));
    // A sample: the first and the last value and others spread between them, shifted by the seed.
    const size_t n = values->size();
    const size_t k = options.sample > 1 && n > static_cast<size_t>(options.sample) ? options.sample : n;
    for (size_t i = 0; i < k; ++i) {
      size_t at = i;
      if (k < n) at = (i * (n - 1) / (k - 1) + (i > 0 && i + 1 < k ? options.sampleSeed : 0)) % n;
      const PropertyArgs& a = (*values)[at];
      if (g.step) g.step(r, a);
      std::string label;  // built by appending: "(" + text trips a false -Wrestrict in GCC 12
      if (!a.empty()) label.append("(").append(ArgLabel(a)).append(")");
      for (const Property<R>& p : g.properties) emit(p.name + label, p.get(r, a), p.flag);
    }
  }
}

// ---- building tables ----

namespace property_detail {

template <class M>
struct Member;
template <class C, class T, class... A>
struct Member<T (C::*)(A...) const> {
  using Result = T;
  using Args = std::tuple<std::decay_t<A>...>;
};

template <class A>
A Convert(const PropertyArg& v) {
  if constexpr (std::is_integral_v<A>)
    return static_cast<A>(std::holds_alternative<int>(v) ? std::get<int>(v) : 0);
  else {
    // A view must see the argument list's own text, never a temporary.
    static const std::string kNone;
    const std::string& text = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : kNone;
    return A(text);
  }
}

template <class R, class M, size_t... I>
auto Call(const R& r, M m, const PropertyArgs& a, std::index_sequence<I...>) {
  using Args = typename Member<M>::Args;
  static const PropertyArg kMissing{};
  return (r.*m)(Convert<std::tuple_element_t<I, Args>>(I < a.size() ? a[I] : kMissing)...);
}

inline std::string Show(const std::string& s) { return s; }
inline std::string Show(bool b) { return b ? "true" : "false"; }
inline std::string Show(int n) { return std::to_string(n); }
inline std::string Show(Rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace property_detail

// A property read by a member of R (or of a base of R) taking ints and texts and giving text, a
// number, a truth value or a colour.
template <class R, class M>
Property<R> Prop(std::string name, M member) {
  using Result = typename property_detail::Member<M>::Result;
  constexpr size_t n = std::tuple_size_v<typename property_detail::Member<M>::Args>;
  Property<R> p;
  p.name = std::move(name);
  p.flag = std::is_same_v<Result, bool>;
  p.get = [member](const R& r, const PropertyArgs& a) {
    return property_detail::Show(property_detail::Call(r, member, a, std::make_index_sequence<n>()));
  };
  return p;
}

// Argument lists.
std::vector<PropertyArgs> Ints(int from, int to);
std::vector<PropertyArgs> Words(std::initializer_list<const char*> words);
// Every combination of one value of each list, the first list outermost.
std::vector<PropertyArgs> Product(const std::vector<PropertyArgs>& a, const std::vector<PropertyArgs>& b);
// Pairs of 1..n: a < b, or a != b when ordered. Triples likewise.
std::vector<PropertyArgs> Pairs(int n, bool ordered);
std::vector<PropertyArgs> Triples(int n, bool ordered);

}  // namespace harbrook
